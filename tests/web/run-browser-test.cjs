// Drives the web page in one browser engine as a person would, and reads
// what it shows, and what a screen reader is told (hear.py): the web zip's
// index.html from a file and from web servers on 127.0.0.1 (then with the
// server gone, from its service worker), and the build's times-table.html
// from a file, at a desktop's width, at a phone's and turned, through a long
// practice, and where it cannot run. A check the engine cannot make is
// named as skipped, with the reason.
//
//   node run-browser-test.cjs BUILD-DIR CPACK ENGINE EXECUTABLE
//
// ENGINE is chromium, firefox or webkit (browsers.cjs); puppeteer-core,
// selenium-webdriver and axe-core are found through NODE_PATH (npm ci of
// tests/web/package-lock.json, which the test's fixture runs).
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const readline = require('readline');
const zlib = require('zlib');
const axe = require('axe-core');
const {inSession, launch, waitFor, sleep, copy, paste: pasteCopied, pasteLines, text: shown, ended, keystrokeTime} =
  require('./browsers.cjs');

const [build, cpack, engine, executable] = process.argv.slice(2);
const {expect, skip, finish} = require('./checks.cjs')(`${engine}: `);
const work = inSession('times-table-web-', engine === 'zip');

// What a UTF-8 terminal shows: the prompt on a line of its own after an
// empty one, each typed line, the tables and the error text.
const prompt = '\n1부터 9까지 정수 입력/몇단 :(0은 종료)\n';
const error = '잘못 입력 하셨습니다';
const table = (n) => [1, 2, 3, 4, 5, 6, 7, 8, 9].map((m) => `${n}*${m}=${String(n * m).padStart(2)}\n`).join('');

// The web zip, as a user unpacks it: made and checked once, by the run for
// ENGINE zip, into the build folder, where every engine's run opens it.
const unpacked = path.join(build, 'web-zip');
if (engine === 'zip') {
  fs.rmSync(unpacked, {recursive: true, force: true});
  execFileSync(cpack, ['-G', 'ZIP', '-B', path.join(work, 'zip')], {cwd: build, stdio: 'ignore'});
  const zip = fs.readdirSync(path.join(work, 'zip')).find((name) => /^times-table-.*-web\.zip$/.test(name));
  fs.mkdirSync(unpacked);
  execFileSync(path.join(path.dirname(cpack), 'cmake'), ['-E', 'tar', 'xf', path.join(work, 'zip', zip)], {cwd: unpacked});
}
const site = path.join(unpacked, (fs.existsSync(unpacked) && fs.readdirSync(unpacked)[0]) || 'not made');
if (engine === 'zip') {
  const files = fs.readdirSync(site).sort().join(' ');
  expect('the zip holds the page, its manifest, service worker and icons', files ===
    'apple-touch-icon.png icon-192.png icon-512.png index.html manifest.webmanifest service-worker.js', files);
  const page = fs.readFileSync(path.join(site, 'index.html'));
  const gzipped = zlib.gzipSync(page, {level: 9}).length;
  expect('the page is at most 256 KiB, 96 KiB gzipped', page.length <= 256 * 1024 && gzipped <= 96 * 1024,
    `${page.length} bytes, ${gzipped} gzipped`);
}

// A web server of the test's own for a folder, as hosts differ: with
// Cache-Control: max-age=600 (GitHub Pages), refusing a folder's address
// (S3 with no index document, IIS with no default document), or sending
// index.html on to its folder (hosts of clean addresses).
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'};
function serve(host) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(host.folder, path.normalize(name.replace(/\/$/, '/index.html')));
    if (name.endsWith('/') && host.refuseFolders) return response.writeHead(403).end('forbidden');
    if (name.endsWith('/index.html') && host.redirectIndex) return response.writeHead(308, {Location: './'}).end();
    if (!file.startsWith(host.folder) || !fs.existsSync(file)) return response.writeHead(404).end('not found');
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      ...(host.maxAge ? {'Cache-Control': `max-age=${host.maxAge}`} : {})});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    host.origin = `http://127.0.0.1:${server.address().port}/`;
    // The server gone, and the tab's network too where the engine can cut it.
    host.stop = (tab) => new Promise((done) => server.close(done)).then(() => tab && tab.offline(true));
    resolve(host);
  }));
}

const desktop = {width: 1280, height: 900};
const phone = {width: 360, height: 740, phone: true};
const fileUrl = (file) => 'file://' + file;
const index = fileUrl(path.join(site, 'index.html'));

async function main() {
  const browser = await launch(engine, executable, work);
  console.log(`${engine}: ${browser.version}`);
  try {
    await session(browser, 'from a file', index, desktop);
    await session(browser, 'times-table.html from a file', fileUrl(path.join(build, 'times-table.html')), desktop);
    await onAPhone(browser, index);
    await longPractice(browser, index);
    await everyKey(browser, index);
    if (engine === 'chromium') await inputMethods(browser, index);
    await cannotRun(browser, index);
    await hosts(browser);
    await newVersion(browser);
    await sharedHost(browser);
  } finally {
    await browser.close();
  }
  if (['chromium', 'firefox'].includes(engine)) await heard();
  else skip('what a screen reader is told', 'tried through AT-SPI in today\'s Chromium and Firefox');
}

// Waits up to 2 s for the element of the id to have the focus.
const focused = (tab, id) => waitFor(tab, 2000, (wanted) => document.activeElement.id === wanted, id);

// Opens url and checks that it shows the prompt with the field focused.
async function open(browser, name, url, view) {
  const tab = await browser.open(url, view);
  await shows(tab, `${name}: the prompt on load`, prompt);
  if (tab.framed) {
    skip(`${name}: the field has the focus`, 'WebKitGTK gives no focus to a page in a frame as it loads');
    await tab.tap('#line');
  } else {
    expect(`${name}: the field has the focus`, await focused(tab, 'line'));
  }
  return tab;
}

// Waits up to 10 s for the page to show the text expected; a test that
// stops at its first failure (checks.cjs) waits only 3 s of no change.
async function shows(tab, name, expected) {
  let [now, was, since] = [];
  for (const until = Date.now() + 10000; (now = await shown(tab).catch(String)) !== expected && Date.now() < until;) {
    if (now !== was) [was, since] = [now, Date.now()];
    else if (process.env.TIMES_TABLE_FAIL_FAST && Date.now() - since > 3000) break;
    await sleep(50);
  }
  const at = now.split('').concat('').findIndex((c, i) => c !== expected[i]); // where they part
  const from = (t) => JSON.stringify(t.slice(Math.max(0, at - 40), at + 80));
  expect(name, now === expected, `from ${at}: ${from(now)}, not ${from(expected)}`);
}

async function noErrors(tab, name) {
  if (tab.errors === null) skip(`${name}: no error logged`, 'WebKitWebDriver shows no console');
  else expect(`${name}: no error logged`, tab.errors.length === 0, tab.errors);
}

async function accessible(tab, name) {
  if (engine === 'chromium70') return skip(`${name}: axe-core finds no violation`, 'axe-core 4 crashes Chromium 70');
  const found = await tab.evaluate(async (source) => {
    const script = Object.assign(document.createElement('script'), {textContent: source});
    if (!('axe' in window)) document.head.appendChild(script);
    return (await window.axe.run()).violations.map((violation) => violation.id);
  }, axe.source);
  expect(`${name}: axe-core finds no violation`, found.length === 0, found);
}

const paste = (tab, text) => copy(tab, text).then(() => pasteCopied(tab));

// What is said from told[from] on, once something is and 300 ms have passed.
async function said(told, from) {
  for (let wait = 0; wait < 100 && !told.slice(from).some(([kind]) => kind === 'said'); wait++) await sleep(50);
  await sleep(300);
  return told.slice(from).filter(([kind]) => kind === 'said').map(([, words]) => words.trimEnd());
}

// A session, step by step: what is done, the line the page shows for it
// (null: the page starts again), the program's answer, and with told (what
// a screen reader is told: heard), what is said: by default the answer
// once and nothing else; null, not checked.
async function session(browser, name, url, view, told) {
  const tab = await open(browser, name, url, view);
  await accessible(tab, name);
  const [font, mode, hint, label, offered] = await tab.evaluate((input = document.getElementById('line')) => [
    parseFloat(getComputedStyle(input).fontSize), input.inputMode, input.getAttribute('enterkeyhint'),
    input.labels.length > 0 && input.labels[0].textContent, input.form.autocomplete + input.spellcheck +
    ['autocapitalize', 'autocorrect'].map((name) => input.getAttribute(name))]);
  expect(`${name}: the field's font is 16 pixels or more`, font >= 16, font);
  expect(`${name}: the field asks for the numeric keyboard, Enter labelled as sending, has a label, offers no entries`,
    mode === 'numeric' && hint === 'send' && label && offered === 'offfalseoff,off');

  const answers = (...numbers) => numbers.map((n) => table(n) + prompt).join('');
  const errors = (count) => (error + prompt).repeat(count);
  const many = Array.from({length: 200}, (_, i) => (i % 9) + 1);
  const long = '7' + ' '.repeat(65534) + '\n' + '7' + ' '.repeat(65536) + '\n'; // as long as one read, and longer
  const inField = (value) => async () => expect(`${name}: ${JSON.stringify(value)} is left in the field`,
    (await tab.evaluate((line = document.getElementById('line')) => line.value)) === value);
  // More than a screenful at once is heard as the sentence that says so and
  // the newest answer; told of over 100 changes at once, Orca drops what
  // follows, the newest answer among it.
  const burst = (newest) => (words, events) => events.length < 100 && words.length === 1 && words[0].length <= 1200 &&
    words[0].endsWith('나머지는 위에 있습니다.\n' + newest.trimEnd());
  // The end is heard, and the focus goes to 다시 시작 with no word more of the field (a caret Firefox moves late is none).
  const end = (words, events, at = events.findIndex(([kind, what]) => kind === 'focus' && what === '다시 시작')) =>
    /연습이 끝났습니다/.test(words.join()) && at >= 0 && !events.slice(at).some(([k, what]) => k === 'field' && !/caret/.test(what));
  const atTheEnd = async () => {
    expect(`${name}: at the end the button has the focus, nothing is added, the field takes no input`,
      (await focused(tab, 'restart')) && (await shown(tab)) === text &&
      (await tab.evaluate(() => document.getElementById('line').disabled)));
    await accessible(tab, `${name}, at the end`);
  };
  const again = async () => expect(`${name}: the program starts again, 다시 시작 gone, the field empty and focused`,
    await waitFor(tab, 5000, () => document.activeElement.id === 'line' && document.activeElement.value === '' &&
      document.getElementById('ended').hidden && document.getElementById('heard').textContent === ''));
  let text = prompt;
  for (const [step, act, echo, answer, heard, after] of [
    ['7, Enter', '7\n', '7\n', answers(7), undefined, () => hangulFont(tab, name)],
    ['7 again, pasted, Enter', () => paste(tab, '7').then(() => tab.type('\n')), '7\n', answers(7)],
    ['3 7 10, Enter: a screenful', '3 7 10\n', '3 7 10\n', answers(3, 7) + errors(1)],
    ['7 and seven words: more than a screenful', '7 a b c d e f g\n', '7 a b c d e f g\n', answers(7) + errors(7),
      burst(errors(1))],
    ['5d, Enter: a d is no Ctrl+D', '5d\n', '5d\n', answers(5) + errors(1)],
    ['10, Enter', '10\n', '10\n', errors(1), undefined, async () => expect(`${name}: it is in a live region, unseen`,
      await tab.evaluate((said, {heard, line, transcript} = window) => heard.textContent.trim() === said &&
        heard.offsetWidth + line.labels[0].offsetWidth === 2 && heard.getAttribute('aria-live') +
        transcript.getAttribute('role') === 'politelog', error + prompt.trimEnd()))],
    ['2, 5 and 4 pasted', () => paste(tab, '2\n5\n4'), '2\n5\n', answers(2, 5), undefined, inField('4')],
    ['the rest of the paste, Enter', '\n', '4\n', answers(4)],
    ['lines ended by CR pasted over the middle of 289', async () => {
      await tab.type('289');
      await tab.evaluate(() => document.getElementById('line').setSelectionRange(1, 2));
      await paste(tab, '\r6\r7');
    }, '2\n6\n', answers(2, 6), undefined, inField('79')],
    ['1 typed where the paste ended, Enter', () => tab.keys('1\n'), '719\n', errors(1)],
    ['200 lines ended by CR LF pasted', () => pasteLines(tab, 200, {lineBreak: '\r\n'}), many.join('\n') + '\n',
      answers(...many), burst(answers(many[199]))],
    ['a line as long as a read, and one longer, pasted', () => paste(tab, long), long, answers(7, 7)],
    ['12, Ctrl+D', () => tab.type('12').then(() => tab.press('KeyD', 'Control')), '12', '', null],
    ['Ctrl+D on an empty line', () => tab.press('KeyD', 'Control'), '', errors(1), (words, events) => end(words, events) &&
      words[0].startsWith(error + prompt), atTheEnd],
    ['다시 시작 starts the program again', () => tab.tap('#restart'), null, prompt, null, again],
    ['0, 7 and 5 pasted: 0 ends it', () => paste(tab, '0\n7\n5'), '0\n7\n', '', end, inField('5')],
    ['다시 시작, and nothing typed ahead is read', () => tab.tap('#restart'), null, prompt, null, again],
    ['0 and 7 pasted, 다시 시작 the moment it shows: the 7 is not read', () => tab.evaluate(() => new MutationObserver(
      (_, seen) => seen.disconnect() || window.restart.click()).observe(window.ended, {attributes: true}))
      .then(() => paste(tab, '0\n7\n')), null, prompt, null, again],
    ['0, Enter', '0\n', '0\n', '', end, async () => { await ended(tab); await noErrors(tab, name); }],
  ]) {
    const from = told && told.length;
    await (typeof act === 'string' ? tab.type(act) : act());
    text = (echo === null ? '' : text + echo) + answer;
    await shows(tab, `${name}: ${step}`, text);
    const words = told && heard !== null && (await said(told, from));
    if (words) {
      expect(`${name}: ${step}: what is said`, heard ? heard(words, told.slice(from)) :
        words.length === 1 && words[0] === answer.trimEnd(), [words, told.slice(from)]);
    }
    if (after) await after();
  }
  await tab.close();
}

// The Hangul is drawn by a Korean font, not by a fallback's empty boxes.
async function hangulFont(tab, name) {
  const devtools = await tab.devtools();
  const check = `${name}: a Korean font the page names draws the Hangul`;
  if (!devtools) return skip(check, 'only Chromium says which font drew a glyph');
  for (const domain of ['DOM', 'CSS']) await devtools.send(`${domain}.enable`);
  const {root} = await devtools.send('DOM.getDocument');
  const {nodeId} = await devtools.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#transcript div'});
  const {fonts} = await devtools.send('CSS.getPlatformFontsForNode', {nodeId});
  // The system's fallback would draw it too: the font must be one the page names.
  const named = await tab.evaluate(() => getComputedStyle(document.querySelector('#transcript div')).fontFamily
    .toLowerCase().split(',').map((family) => family.trim().replace(/^"|"$/g, '')));
  expect(check, fonts.some((font) => font.glyphCount > 0 &&
    /nanum/i.test(font.familyName) && named.includes(font.familyName.toLowerCase())), JSON.stringify(fonts));
  await devtools.detach();
}

// Where the field and the newest line are: both in the view, or not.
const fieldInView = () => {
  const field = document.getElementById('line').getBoundingClientRect();
  const newest = document.getElementById('transcript').lastElementChild.getBoundingClientRect();
  return field.top >= 0 && field.bottom <= innerHeight && newest.bottom > 0 && newest.bottom <= field.top + 1;
};

async function onAPhone(browser, url) {
  const name = 'on a phone';
  const tab = await open(browser, name, url, phone);
  // A phone's number pad has no Enter: the button beside the field sends the line.
  await tab.type('9');
  await tab.tap('#send');
  let text = prompt + '9\n' + table(9) + prompt;
  await shows(tab, `${name}: the button sends the line`, text);
  expect(`${name}: the field has the focus again, and the keyboard stays`, await focused(tab, 'line'));
  for (const n of [2, 4, 6]) await tab.type(n + '\n');
  text += [2, 4, 6].map((n) => n + '\n' + table(n) + prompt).join('');
  await shows(tab, `${name}: four answers`, text);
  expect(`${name}: after four answers the field and the newest line are in view`, await waitFor(tab, 2000, fieldInView));

  // Turned: the view is short and wide, and the field stays in it.
  await tab.resize(740, 360, true);
  expect(`${name}: turned to 740x360, the field and the newest line are in view`, await waitFor(tab, 2000, fieldInView));
  // A reader who has scrolled back keeps the place, as at a terminal (with
  // the keyboard put away: browsers bring a focused field into view), once
  // the turn is over.
  await sleep(1200);
  await tab.evaluate(() => document.activeElement.blur() || scrollTo(0, 0));
  await sleep(200);
  await tab.resize(360, 740, true);
  await sleep(300);
  expect(`${name}: turned back after scrolling to the top, the view stays at the top`,
    await tab.evaluate(() => pageYOffset === 0));

  for (const width of [360, 320]) {
    await tab.resize(width, 740, true);
    expect(`${name}: laid out at ${width} pixels, no horizontal scrolling`, await waitFor(tab, 2000, (wanted) =>
      innerWidth === wanted && document.documentElement.scrollWidth <= innerWidth, width));
  }
  await tab.type('0\n');
  await ended(tab);
  const sizes = await tab.evaluate(() => ['line', 'send', 'restart'].map((id) =>
    document.getElementById(id).getBoundingClientRect()).map((box) => [Math.round(box.width), Math.round(box.height)]));
  expect(`${name}: the field, 보내기 and 다시 시작 are 44 pixels high at least, the buttons as wide`,
    sizes.every(([, height]) => height >= 44) && sizes[1][0] >= 44 && sizes[2][0] >= 44, sizes);
  await noErrors(tab, name);
  await tab.close();
}

// A paste of count lines, answered in order, a frame's worth at a time:
// with the page's clock stepping by step milliseconds a call, the most
// text a frame brings (all but the first, which brings the pasted lines);
// hidden, in a tab whose frames never come, answered all the same.
async function practise(tab, count, {step, hidden} = {}) {
  const before = () => tab.evaluate((step, hidden) => {
    const [now, transcript] = [performance.now, document.getElementById('transcript')];
    let [frame, clock, stop] = [0, 0, false];
    window.frames = [];
    window.answered = () => (stop = true) && (performance.now = now);
    new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach((node) =>
      (frame += node.textContent.length)))).observe(transcript, {subtree: true, childList: true});
    (function tick() {
      if (frame) window.frames.push(frame);
      frame = 0;
      if (!stop) requestAnimationFrame(tick);
    })();
    if (step) performance.now = () => (clock += step);
    if (hidden) Object.defineProperty(document, 'hidden', {value: true}) && (window.requestAnimationFrame = () => 0);
  }, step, hidden);
  const {numbers, done} = await pasteLines(tab, count, {before});
  const frames = await tab.evaluate(() => window.answered() && window.frames.slice(1, -1)); // whole frames
  const text = numbers.join('\n') + '\n' + numbers.map((n) => table(n) + prompt).join('');
  return {answered: done && (await shown(tab)).endsWith(text), most: Math.max(...frames), least: Math.min(...frames),
    frames: frames.length, inView: await tab.evaluate(fieldInView)};
}

async function longPractice(browser, url) {
  const name = 'a long practice';
  const short = await open(browser, name, url, phone);
  await practise(short, 10);
  const atTen = await keystrokeTime(short, 25);
  // About 10 answers (91 characters each) in 10 ms by a clock of 1 ms a read.
  const {answered, most, least} = await practise(short, 300, {step: 1});
  expect(`${name}: 300 lines answered, 10 ms of answers a frame by the page's clock`, answered && least >= 450 &&
    most <= 1500, [least, most]);
  expect(`${name}: 300 lines answered in a hidden tab`, (await practise(short, 300, {hidden: true})).answered);
  await short.close();

  const tab = await open(browser, name, url, phone);
  const long = await practise(tab, 10000, {step: 0.001});
  expect(`${name}: 10,000 pasted lines are all answered, in order, at most 16 KiB a frame (some 60 frames), the field ` +
    'in view after', long.answered && long.most <= 16384 && long.frames >= 50 && long.inView, long);
  const atTenThousand = await keystrokeTime(tab, 25);
  console.log(`${engine}: keystroke to frame ${atTen.toFixed(1)} ms at 10 answers, ${atTenThousand.toFixed(1)} ms at 10,000`);
  // Where a frame falls against a keystroke blurs its time by up to a frame
  // (17 ms), and a loaded machine by another: within that of its time at 10
  // answers is as fast.
  expect(`${name}: a keystroke at 10,000 answers reaches the screen within twice its time at 10, or two frames`,
    atTenThousand <= Math.max(2 * atTen, atTen + 34), [atTen, atTenThousand]);
  await tab.close();
}

// No key is lost: typed the moment the prompt shows, before the field has
// the focus, and with the focus off the field: on the page (Shift alone
// leaves it there), or on 보내기, which keeps its own Space and Enter.
async function everyKey(browser, url) {
  for (let load = 1; load <= 10; load++) {
    const tab = await browser.open(url, desktop);
    const off = (id) => tab.evaluate((to) => (to ? document.getElementById(to).focus() : document.activeElement.blur()), id);
    await waitFor(tab, 10000, () => document.getElementById('transcript').textContent !== '');
    await tab.keys('3 7\n');
    let text = prompt + '3 7\n' + table(3) + prompt + table(7) + prompt;
    await shows(tab, `no key lost, load ${load}: 3 7 typed at once`, text);
    for (const key of ['3', '5', 'Backspace', 'Enter']) await off().then(() => tab.press(key));
    await shows(tab, `no key lost, load ${load}: 3 5 Backspace Enter, each on the page`, (text += '3\n' + table(3) + prompt));
    for (const key of ['4', 'send', ' ', 'send', '5', 'send', 'Enter']) await (key === 'send' ? off(key) : tab.press(key));
    text += '4\n' + table(4) + prompt + '5\n' + table(5) + prompt;
    await shows(tab, `no key lost, load ${load}: 4, Space at 보내기, 5 and Enter there`, text);
    await off().then(() => tab.press('Shift'));
    expect(`no key lost, load ${load}: Shift alone stays on the page`, await tab.evaluate(() => !document.activeElement.id));
    await tab.close();
  }
}

// Input methods' orders of events, and keyboards, played through the
// DevTools protocol: Enter before the commit or none after it, AltGr+D,
// Ctrl+D with Shift (D) where D is elsewhere, Ctrl+D while composing (key
// 229), and Ctrl+D on a Korean layout (ㅇ at D's place).
async function inputMethods(browser, url) {
  const name = 'input methods';
  const tab = await open(browser, name, url, desktop);
  const devtools = await tab.devtools();
  const send = (method, params) => () => devtools.send(method, params);
  const key = (key, code, windowsVirtualKeyCode, modifiers, text) => send('Input.dispatchKeyEvent',
    {type: text ? 'keyDown' : 'rawKeyDown', key, code, windowsVirtualKeyCode, modifiers, text});
  const compose = send('Input.imeSetComposition', {text: '가', selectionStart: 1, selectionEnd: 1});
  await tab.evaluate(() => addEventListener('keydown', (event) => (window.taken = event.defaultPrevented)));
  let text = prompt;
  for (const [step, acts, added] of [
    ['Enter before the commit sends the syllable once', [compose, key('Enter', 'Enter', 13, 0, '\r'),
      send('Input.insertText', {text: '가'})], '가\n' + error + prompt],
    ['and leaves none behind: 3 is read alone', [() => tab.type('3\n')], '3\n' + table(3) + prompt],
    ['a syllable committed waits for Enter', [compose, send('Input.insertText', {text: '가'}), () => tab.type('\n')],
      '가\n' + error + prompt],
    ['D with AltGr, or with Cmd and Control, is no end of input', [key('d', 'KeyD', 68, 3), key('d', 'KeyD', 68, 6),
      () => tab.type('4\n')], '4\n' + table(4) + prompt],
    ['Ctrl+D while composing gives the syllable', [compose, key('Process', 'KeyD', 229, 2)], '가'],
    ['12, Ctrl+Shift+D with D at H (Dvorak) gives 12', [() => tab.type('12'), key('D', 'KeyH', 68, 10)], '12'],
    ['Ctrl+D with the key ㅇ ends the input', [key('ㅇ', 'KeyD', 68, 2)], error + prompt],
  ]) {
    await tab.evaluate(() => (window.taken = undefined));
    for (const act of acts) await act();
    await shows(tab, `${name}: ${step}`, (text += added));
    if (/Ctrl/.test(step)) expect(`${name}: ${step}: taken from the browser`, await tab.evaluate(() => window.taken));
  }
  expect(`${name}: the input ended`, await ended(tab));
  await tab.close();
}

// The session again in a window, with what a screen reader is told of it
// through AT-SPI (hear.py).
async function heard() {
  const listener = spawn('/usr/bin/python3', [path.join(__dirname, 'hear.py')], {stdio: ['ignore', 'pipe', 'inherit']});
  const told = [];
  readline.createInterface({input: listener.stdout}).on('line', (line) => told.push(JSON.parse(line)));
  for (let wait = 0; wait < 100 && told.length === 0; wait++) await sleep(50); // until it listens
  const browser = await launch(engine, executable, path.join(work, 'heard'), {heard: index});
  try {
    await session(browser, 'heard through AT-SPI', index, {...desktop, started: true}, told);
  } finally {
    await browser.close();
    listener.kill();
  }
}

// Where the page cannot run it says so in Korean, and what to do, takes no
// input, leaves Ctrl+D to the browser and the detail in the console:
// without WebAssembly, where the compile fails (too large to compile at
// once, then refused, or refused at once), and where the program fails as
// it runs (its transcript cannot be cleared). With JavaScript off only the
// words that ask for it show.
async function cannotRun(browser, url) {
  const broken = () => {
    const own = Object.getOwnPropertyDescriptor(Node.prototype, 'textContent');
    Object.defineProperty(Node.prototype, 'textContent', {...own, set(value) {
      if (this.id === 'transcript') throw new Error('cannot clear');
      own.set.call(this, value);
    }});
  };
  // Chromium with no compiler for WebAssembly, as in iOS's Lockdown Mode, is a browser of its own.
  const jitless = engine === 'chromium' ? [['with --js-flags=--jitless', null, undefined, ['--js-flags=--jitless']]] : [];
  if (engine === 'chromium70') skip('with --js-flags=--jitless', 'V8 has the flag from Chromium 74 on');
  for (const [name, before, words, args] of [
    ['without WebAssembly', () => delete window.WebAssembly],
    ['where the compile fails', () => Object.assign(WebAssembly, {Module: function () { throw new RangeError('big'); },
      instantiate: () => Promise.reject(new WebAssembly.CompileError('refused'))})],
    ['where it is refused', () => (WebAssembly.Module = function () { throw new WebAssembly.CompileError('no'); })],
    ['where the program fails as it runs', broken, [/문제가 생겨 멈췄습니다/, /새로 고치거나/, /내려받아/]],
    ...jitless,
  ]) {
    const own = args && (await launch(engine, executable, path.join(work, 'own'), {args}));
    const tab = await (own || browser).open(url, {...desktop, before}).catch((failure) => skip(name, failure.message));
    if (tab) await saysItCannotRun(tab, name, words);
    if (own || tab) await (own || tab).close();
  }
  const tab = await browser.open(url, {...desktop, noScript: true}).catch((failure) => skip('without JavaScript',
    `the browser's protocol cannot turn it off (${failure.message.split('\n')[0]})`));
  if (!tab) return;
  const seen = await tab.evaluate(() => Array.from(document.querySelectorAll('main *'))
    .filter((element) => element.getClientRects().length > 0 && !element.classList.contains('visually-hidden') &&
      (element.children.length === 0 && element.textContent.trim() !== '' || element.matches('input, button')))
    .map((element) => element.textContent));
  expect('without JavaScript: only the words that ask for it show', seen.length === 1 && /JavaScript/.test(seen[0]),
    seen);
  await tab.close();
}

async function saysItCannotRun(tab, name, patterns = [/실행되지 않습니다/, /다른 브라우저/, /내려받아/]) {
  const words = await waitFor(tab, 10000, (failure = document.getElementById('failure')) =>
    !failure.hidden && failure.getAttribute('role') === 'alert' && failure.textContent);
  expect(`${name}: the page says in Korean why it cannot run, and what to do`,
    patterns.every((pattern) => pattern.test(words || '')), words);
  expect(`${name}: the field and the button take no input, and the console has the detail`,
    (await tab.evaluate(() => document.getElementById('line').disabled && document.getElementById('send').disabled)) &&
    (tab.errors === null || tab.errors.length > 0));
  expect(`${name}: Ctrl+D is the browser's again`, await tab.evaluate(() => document.body.dispatchEvent(
    new KeyboardEvent('keydown', {key: 'd', code: 'KeyD', ctrlKey: true, bubbles: true, cancelable: true}))));
}

// Registers the service worker and waits until it controls the page.
async function installed(tab) {
  return waitFor(tab, 20000, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
}

// From a host that sends index.html on to ./ and from one that refuses a
// folder's address: the service worker takes the page at one visit (with
// what installing asks for, and Chromium finds no fault), and it opens
// again, and with the server gone at each of the page's addresses, though
// not for another page of the host.
async function hosts(browser) {
  for (const [name, options, addresses] of [
    ['from a host that sends index.html on to its folder', {redirectIndex: true}, ['', 'index.html']],
    ['from a host that lists no folder', {refuseFolders: true}, ['index.html', '', 'index.html?from=home']],
  ]) {
    const host = await serve({folder: site, ...options});
    const tab = await open(browser, name, host.origin + addresses[0], desktop);
    expect(`${name}: the service worker takes the page`, await installed(tab));
    const devtools = engine === 'chromium' && (await tab.devtools());
    const {installabilityErrors: errors} = devtools ? await devtools.send('Page.getInstallabilityErrors') : {};
    if (errors) expect(`${name}: Chromium reports no installability error`, errors.length === 0, JSON.stringify(errors));
    else skip(`${name}: installable`, engine === 'chromium70' ? 'the protocol of Chromium 70 has no installability report'
      : 'only Chromium reports what keeps a page from being installed');
    expect(`${name}: the page links its manifest and home-screen icon, and says of itself what the manifest does`,
      await tab.evaluate(async (link = (rel) => fetch(document.querySelector(`link[rel=${rel}]`).href)) => {
        const {theme_color: color, short_name: title, description} = await (await link('manifest')).json();
        return (await link('apple-touch-icon')).headers.get('Content-Type') === 'image/png' && ['theme-color',
          'apple-mobile-web-app-title', 'description'].map((name) => document.getElementsByName(name)[0].content)
          .join() === [color, title, description].join();
      }).catch(() => false));
    await tab.reload();
    await shows(tab, `${name}, reloaded: the prompt`, prompt); // typed before it, 8 is cleared with the screen
    await tab.type('8\n');
    await shows(tab, `${name}, reloaded: 8, Enter`, prompt + '8\n' + table(8) + prompt);
    await noErrors(tab, name);
    await host.stop(tab);
    for (const address of addresses) {
      const where = `${name}, with the server gone: ${address || 'its folder'}`;
      await tab.goto(host.origin + address);
      expect(`${where}: the field has the focus`, await focused(tab, 'line'));
      await tab.type('6\n');
      await shows(tab, `${where}: 6, Enter`, prompt + '6\n' + table(6) + prompt);
    }
    await tab.goto(host.origin + 'other.html').catch(() => {});
    expect(`${name}, with the server gone: another page of the host is not this one`,
      !(await tab.evaluate(() => document.getElementById('transcript') !== null).catch(() => false)));
    await tab.close();
  }
}

// The next version of the page, in a folder of its own, and what it shows.
const marker = '<!-- the next version -->';
const isNext = (wanted) => document.documentElement.outerHTML.includes(wanted);
const next = path.join(work, 'next');
function nextVersion() {
  fs.cpSync(site, next, {recursive: true});
  const edit = (file, from, to) =>
    fs.writeFileSync(path.join(next, file), fs.readFileSync(path.join(next, file), 'utf8').replace(from, to));
  edit('index.html', '<title>', marker + '<title>');
  edit('service-worker.js', /'(\w{16})'/, "'$1next'");
}

// A new version published on a host that lets browsers keep files for ten
// minutes shows by the second visit, every file of it.
async function newVersion(browser) {
  const name = 'a new version on a host with max-age=600';
  const host = await serve({folder: site, maxAge: 600});
  const tab = await open(browser, name, host.origin, desktop);
  expect(`${name}: the service worker takes the page`, await installed(tab));
  nextVersion();
  host.folder = next;
  await tab.goto(host.origin);
  await shows(tab, `${name}: the first visit after it is published`, prompt);
  await waitFor(tab, 20000, () => caches.keys().then((names) => names.length === 1 && /next$/.test(names[0])));
  await tab.goto(host.origin);
  await shows(tab, `${name}: the second visit`, prompt);
  expect(`${name}: the second visit shows it`, await tab.evaluate(isNext, marker));
  expect(`${name}: the files kept are its own`, await tab.evaluate(async (wanted, names = caches.keys()) =>
    (await names).length === 1 && (await (await caches.match('index.html')).text()).includes(wanted), marker));
  await tab.close();
  await host.stop();
}

// A host of many applications, one a folder, two of them copies of the page
// of two versions and one a copy that lacks a file: each copy's worker keeps
// to its own store (the last, none), what it does not keep comes from the
// server, and both open with the server gone.
async function sharedHost(browser) {
  const name = 'two versions in two folders of a shared host';
  const root = path.join(work, 'host');
  fs.cpSync(site, path.join(root, 'one'), {recursive: true});
  fs.cpSync(next, path.join(root, 'two'), {recursive: true});
  fs.writeFileSync(path.join(root, 'two', 'notes.txt'), 'not the page\'s');
  fs.cpSync(site, path.join(root, 'lacking'), {recursive: true});
  fs.rmSync(path.join(root, 'lacking', 'icon-512.png'));
  const host = await serve({folder: root});
  const tab = await browser.open(host.origin + 'other/', desktop);
  await tab.evaluate(() => caches.open('other-app'));
  for (const folder of ['one/', 'two/']) {
    await tab.goto(host.origin + folder);
    expect(`${name}: the service worker of ${folder} takes the page`, await installed(tab));
  }
  expect(`${name}: what a copy does not keep comes from the server`, await tab.evaluate(() =>
    fetch('notes.txt').then((response) => response.text(), String)) === 'not the page\'s');
  await tab.goto(host.origin + 'lacking/');
  await sleep(3000);
  const names = await tab.evaluate(() => caches.keys());
  expect(`${name}: another application's store and each copy's are kept, none of a copy that lacks a file`,
    names.length === 3 && names.includes('other-app'), names);
  if (tab.errors) expect(`${name}: the copy that lacks a file says it is not kept`, tab.errors.some((text) =>
    /without a network/.test(text)), tab.errors);
  await host.stop(tab);
  for (const [folder, next] of [['one/', false], ['two/', true]]) {
    await tab.goto(host.origin + folder);
    await shows(tab, `${name}, with the server gone: ${folder} opens`, prompt);
    const own = (await tab.evaluate(isNext, marker)) === next;
    expect(`${name}, with the server gone: ${folder} is its own version`, own);
  }
  await tab.close();
}

(engine === 'zip' ? Promise.resolve() : main()).then(() => undefined, (failure) => failure).then((failure) => {
  if (engine === 'zip') fs.rmSync(work, {recursive: true, force: true});
  finish(failure);
});
