# What a screen reader is told of a page through AT-SPI, as JSON lines:
# ["said", TEXT] for what a live region adds (Chromium tells of it twice, as
# text and as a child: the same message twice in a row is one, as to Orca),
# ["focus", NAME], ["field", EVENT] for anything of the field, ["other", EVENT].
import json
import pyatspi

last = None


def told(event):
    global last
    try:
        attributes = dict(pair.split(':', 1) for pair in event.source.getAttributes())
    except Exception:  # gone already, as the browser closes
        return
    said = ['other', event.type]
    if attributes.get('id') == 'line':
        said = ['field', event.type]
    elif event.type.startswith('object:state-changed:focused'):
        said = ['focus', event.source.name] if event.detail1 else None
    elif attributes.get('container-live') in ('polite', 'assertive'):
        text = event.any_data
        if event.type.startswith('object:children-changed'):
            text = text.queryText().getText(0, -1)
        said = ['said', text] if text.replace('\ufffc', '') and text != last else None
        last = text if said else last
    if said:
        print(json.dumps(said, ensure_ascii=False), flush=True)


pyatspi.Registry.registerEventListener(told, 'object:children-changed:add', 'object:text-changed:insert',
                                       'object:text-caret-moved', 'object:state-changed:focused')
print('[]', flush=True)  # listening
pyatspi.Registry.start()
