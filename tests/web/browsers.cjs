// The browser engines the page is tried in, behind the few calls that the
// browser test and bench/web.cjs make: Chromium and Firefox through
// puppeteer-core (the DevTools protocol, WebDriver BiDi), Chromium 70 through
// puppeteer-core 1.7.0, of its day, and WebKitGTK's
// MiniBrowser, Safari's engine, through selenium-webdriver and
// WebKitWebDriver, on an X display (xvfb-run). Each starts in a folder of
// its own, which is its profile and its home, with none of its own traffic,
// which a machine with no way out refuses.
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// A new folder, PREFIX-*, for the calling script, which runs again on a
// display and in a D-Bus session of its own with the folder as its home;
// once that has ended, with all it started, the folder is removed and the
// process ends with its status. The session starts no service but the
// accessibility bus: a browser's own session outlives it, with portals
// that mount a file system in the home. Alone, only the folder.
exports.inSession = function (prefix, alone) {
  const folder = process.env.TIMES_TABLE_SESSION || fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  if (alone || process.env.TIMES_TABLE_SESSION) return folder;
  const services = fs.mkdirSync(path.join(folder, 'services'), {recursive: true}); // the path: the first made
  fs.mkdirSync(path.join(folder, 'runtime'), {mode: 0o700});
  fs.copyFileSync('/usr/share/dbus-1/services/org.a11y.Bus.service', path.join(services, 'a11y.service'));
  fs.writeFileSync(path.join(folder, 'bus.conf'), `<busconfig><type>session</type>
<listen>unix:tmpdir=/tmp</listen><servicedir>${services}</servicedir><policy context="default">
<allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>`);
  // The mutation run's jobs start at displays apart; past maxBuffer xvfb-run is killed and leaves its X server.
  const {status, output} = spawnSync('xvfb-run', ['-a', '-n', process.env.TIMES_TABLE_DISPLAY || '99', 'dbus-run-session',
    `--config-file=${folder}/bus.conf`, '--', process.execPath, ...process.argv.slice(1)], {stdio: ['inherit', 'pipe',
    'pipe'], maxBuffer: Infinity, env: {...process.env, TIMES_TABLE_SESSION: folder, HOME: path.join(folder, 'home'),
    XDG_RUNTIME_DIR: path.join(folder, 'runtime')}});
  const notes = /^(dbus-daemon\[|SpiRegistry ).*\n/gm; // the buses' own
  process.stdout.write(String(output[1]).replace(notes, ''));
  process.stderr.write(String(output[2]).replace(notes, ''));
  fs.rmSync(folder, {recursive: true, force: true});
  process.exit(status === null ? 1 : status);
};

const sleep = (exports.sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds)));

// launch(ENGINE, EXECUTABLE, FOLDER, {args, heard}): EXECUTABLE is chromium,
// firefox-esr, a brotli-packed Chromium 70 (chrome-aws-lambda's, unpacked
// into FOLDER), or for webkit "WEBKITWEBDRIVER:MINIBROWSER". With heard, a
// URL, Chromium or Firefox starts with it in a window on the display, which
// it tells screen readers of (AT-SPI); open it with {started: true}.
exports.launch = function (engine, executable, folder, options = {}) {
  fs.mkdirSync(path.join(folder, 'home'), {recursive: true});
  if (engine === 'webkit') return webkit(executable, folder);
  if (executable.endsWith('.br')) {
    const unpacked = path.join(folder, path.basename(executable, '.br'));
    fs.writeFileSync(unpacked, zlib.brotliDecompressSync(fs.readFileSync(executable)), {mode: 0o755});
    executable = unpacked;
  }
  return puppeteerEngine(engine, executable, folder, options);
};

async function puppeteerEngine(engine, executable, folder, options) {
  const old = engine === 'chromium70';
  const puppeteer = require(old ? 'puppeteer-core-1.7' : 'puppeteer-core');
  const chromium = engine.startsWith('chromium');
  // As root Chromium 70 starts only as one process.
  const root = process.getuid() === 0 ? ['--no-sandbox', ...(old ? ['--single-process', '--no-zygote'] : [])] : [];
  const heard = options.heard ? [options.heard] : [];
  const browser = await puppeteer.launch({
    browser: chromium ? 'chrome' : 'firefox',
    executablePath: executable,
    headless: !options.heard,
    userDataDir: path.join(folder, 'profile'),
    env: {...process.env, HOME: path.join(folder, 'home'), ...(options.heard && {GNOME_ACCESSIBILITY: '1'})},
    args: chromium
      ? ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', ...root, ...(options.args || []),
        ...(options.heard ? ['--force-renderer-accessibility', ...heard] : [])]
      : heard,
    extraPrefsFirefox: {'network.captive-portal-service.enabled': false, 'app.update.enabled': false},
  });
  return {
    engine,
    version: await browser.version(),
    async open(url, view = {}) {
      const page = view.started ? (await browser.pages()).pop() : await browser.newPage();
      const tab = puppeteerTab(engine, page);
      page.on('console', (message) => message.type() === 'error' && tab.errors.push(message.text()));
      page.on('pageerror', (failure) => tab.errors.push(String(failure)));
      await tab.resize(view.width || 1280, view.height || 900, view.phone);
      if (view.noScript) await page.setJavaScriptEnabled(false);
      if (view.before) await page.evaluateOnNewDocument(view.before);
      await (view.started ? page.bringToFront() : page.goto(url));
      return tab;
    },
    close: () => browser.close(),
  };
}

// A tab's calls, as WebKit's below have them.
function puppeteerTab(engine, page) {
  const chromium = engine.startsWith('chromium');
  const keyboard = page.keyboard;
  return {
    engine,
    errors: [],
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    // Firefox's protocol has no phone to emulate: its view is only narrow.
    resize: (width, height, phone) => page.setViewport({width, height,
      ...(phone && chromium ? {isMobile: true, hasTouch: true, deviceScaleFactor: 2} : {})}),
    type: (text) => page.type('#line', text), // into the field; \n is Enter
    keys: (text) => keyboard.type(text), // to whatever has the focus
    async press(key, modifier) {
      if (modifier) await keyboard.down(modifier);
      await keyboard.press(key);
      if (modifier) await keyboard.up(modifier);
    },
    tap: (selector) => (chromium ? page.tap(selector) : page.click(selector)),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    offline: async (on) => chromium && page.setOfflineMode(on),
    devtools: () => (chromium ? page.target().createCDPSession() : null),
    close: () => page.close(),
  };
}

// MiniBrowser's window is no narrower than about 450 pixels: a phone's view
// is a frame of the phone's size in a page of the test's own.
async function webkit(executables, folder) {
  const {Builder, By, Key} = require('selenium-webdriver');
  const [driverPath, miniBrowser] = executables.split(':');
  const port = await new Promise((resolve) => net.createServer().listen(0, '127.0.0.1', function () {
    const {port} = this.address(); // free, once this is closed
    this.close(() => resolve(port));
  }));
  const server = spawn(driverPath, [`--port=${port}`, '--host=127.0.0.1'],
    {stdio: 'ignore', env: {...process.env, HOME: path.join(folder, 'home')}});
  for (let i = 0; i < 100 && !(await fetch(`http://127.0.0.1:${port}/status`).then(() => true, () => false)); i++) {
    await sleep(100);
  }
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: 'MiniBrowser', 'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']}}).build();
  await driver.manage().setTimeouts({script: 120000});
  const capabilities = await driver.getCapabilities();
  let frame = 0;
  const keys = {Enter: Key.ENTER, Control: Key.CONTROL, Backspace: Key.BACK_SPACE, Shift: Key.SHIFT};
  const key = (name) => keys[name] || name.replace(/^Key/, '').toLowerCase();

  async function evaluate(fn, ...args) {
    const result = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn}).apply(null, arguments[0]))
         .then((value) => done({value}), (error) => done({error: String(error && error.stack || error)}));`, args);
    if (result && result.error) throw new Error(result.error);
    return result ? result.value : undefined;
  }
  // The tab's page, or in a phone's view the frame that holds it.
  async function enter(phone) {
    await driver.switchTo().defaultContent();
    if (phone) await driver.switchTo().frame(0);
  }

  return {
    engine: 'webkit',
    version: `MiniBrowser ${capabilities.get('browserVersion')}`,
    async open(url, view = {}) {
      if (view.noScript || view.before) throw new Error('WebKitWebDriver cannot change what a page may run');
      const phone = Boolean(view.phone);
      await driver.switchTo().defaultContent();
      if (phone) {
        const holder = path.join(folder, `phone-${frame++}.html`);
        fs.writeFileSync(holder, `<!doctype html><meta charset="utf-8"><title>phone</title>
<body style="margin:0"><iframe src="${url}" style="border:0;width:${view.width}px;height:${view.height}px"></iframe>`);
        await driver.manage().window().setRect({width: 1280, height: 900});
        await driver.get('file://' + holder);
        await driver.wait(async () => (await driver.executeScript('return document.readyState')) === 'complete', 10000);
        await enter(true);
      } else {
        await driver.manage().window().setRect({width: view.width || 1280, height: view.height || 900});
        await driver.get(url);
      }
      const tab = {
        engine: 'webkit',
        framed: phone,
        errors: null, // WebDriver gives no console
        evaluate,
        async resize(width, height) {
          if (!phone) return driver.manage().window().setRect({width, height});
          await enter(false);
          await driver.executeScript(`document.querySelector('iframe').style.cssText += ';width:${width}px;height:${height}px'`);
          await enter(true);
        },
        type: (text) => driver.findElement(By.id('line')).then((line) => line.sendKeys(text.replace(/\n/g, Key.ENTER))),
        keys: (text) => driver.actions().sendKeys(text.replace(/\n/g, Key.ENTER)).perform(),
        async press(name, modifier) {
          const actions = driver.actions();
          if (modifier) actions.keyDown(key(modifier));
          actions.sendKeys(key(name));
          if (modifier) actions.keyUp(key(modifier));
          await actions.perform();
        },
        tap: (selector) => driver.findElement(By.css(selector)).click(),
        goto: (next) => enter(false).then(() => driver.get(next)),
        async reload() {
          if (phone) await evaluate(() => location.reload());
          else await driver.navigate().refresh();
          await sleep(200);
          await enter(phone);
        },
        async offline() {},
        devtools: () => null,
        close: () => enter(false).then(() => driver.get('about:blank')),
      };
      return tab;
    },
    async close() {
      try {
        await driver.quit();
      } finally {
        server.kill();
      }
    },
  };
}

// Polls fn in the tab until it returns something true, for up to timeout
// milliseconds; the last value, or undefined.
exports.waitFor = async function (tab, timeout, fn, ...args) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await tab.evaluate(fn, ...args).catch(() => undefined);
    if (value || Date.now() > until) return value;
    await sleep(50);
  }
};

// Copies text from a text area as a person would, its line breaks as they
// are (the area's value has LF only), and gives the field the focus again.
exports.copy = async function (tab, text) {
  await tab.evaluate((value) => {
    const area = document.body.appendChild(Object.assign(document.createElement('textarea'), {id: 'clip', value}));
    area.oncopy = (event) => event.clipboardData.setData('text/plain', value) || event.preventDefault();
    area.focus();
    area.select();
  }, text);
  await tab.press('KeyC', 'Control');
  await tab.evaluate(() => document.getElementById('clip').remove() || document.getElementById('line').focus());
};

// Pastes the clipboard into the field with Ctrl+V: a paste event made up by
// a script carries no text in Firefox.
exports.paste = (tab) => tab.press('KeyV', 'Control');

// Pastes count lines of the numbers 1 to 9, each ended by lineBreak,
// calling before just before, and waits for all answers, each ending in a
// prompt, while they come: {numbers, done}.
exports.pasteLines = async function (tab, count, {before = () => {}, lineBreak = '\n'} = {}) {
  const numbers = Array.from({length: count}, (_, i) => (i % 9) + 1);
  const prompts = () => tab.evaluate(() => document.getElementById('transcript').textContent.split('(0은 종료)').length);
  await exports.copy(tab, numbers.join(lineBreak) + lineBreak);
  await sleep(300);
  let [wanted, now, was, since] = [(await prompts()) + count];
  await before();
  await exports.paste(tab);
  for (; (now = await prompts()) < wanted && (now !== was || Date.now() - since < 5000); await sleep(100)) {
    if (now !== was) [was, since] = [now, Date.now()];
  }
  return {numbers, done: now >= wanted};
};

// What the page shows as a terminal's text: its finished lines, the field's.
exports.text = (tab) => tab.evaluate(() =>
  Array.from(document.getElementById('transcript').children, (line) => line.textContent + '\n').join('') +
  document.getElementById('partial').textContent);

// Waits up to 5 s for the program's end: 다시 시작 shown.
exports.ended = (tab) => exports.waitFor(tab, 5000, () => !document.getElementById('ended').hidden);

// The median milliseconds from a keystroke in the field to the frame after
// it, over count keystrokes; the field is left empty.
exports.keystrokeTime = async function (tab, count) {
  await tab.evaluate(() => {
    window.keyTimes = [];
    const field = document.getElementById('line');
    field.addEventListener('keydown', () => {
      const start = performance.now();
      requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - start), 0));
    });
    field.value = '';
  });
  for (let i = 0; i < count; i++) await tab.type('1').then(() => sleep(30));
  await exports.waitFor(tab, 5000, (n) => window.keyTimes.length >= n, count);
  const times = (await tab.evaluate(() => window.keyTimes)).sort((a, b) => a - b);
  await tab.evaluate(() => (document.getElementById('line').value = ''));
  return times[times.length >> 1];
};
