// Drives the web page in one browser engine as a person would, and reads
// what it shows: the web zip's index.html from a file and from web servers
// on 127.0.0.1 (one that sends Cache-Control: max-age=600, one that lists
// no folder; then with the server gone, from its service worker), and the
// build's times-table.html from a file, at a desktop's width, at a phone's
// and turned, through a long practice, and without JavaScript or WebAssembly.
// A check the engine cannot make is named as skipped, with the reason.
//
//   node run-browser-test.cjs BUILD-DIR CPACK ENGINE EXECUTABLE
//
// ENGINE is chromium, firefox or webkit (browsers.cjs); puppeteer-core,
// selenium-webdriver and axe-core are found through NODE_PATH (npm ci of
// tests/web/package-lock.json, which the test's fixture runs).
'use strict';
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const axe = require('axe-core');
const {launch, waitFor, copy, paste: pasteCopied, pasteLines, text: shown, ended, keystrokeTime} =
  require('./browsers.cjs');

const [build, cpack, engine, executable] = process.argv.slice(2);
const {expect, skip, finish} = require('./checks.cjs')(`${engine}: `);
const work = process.env.TIMES_TABLE_WEB_TEST || fs.mkdtempSync(path.join(os.tmpdir(), 'times-table-web-'));

// The engine runs on a display and in a D-Bus session of its own, with this
// folder as its home, and both end, with all they started, before the
// folder is removed. The session starts no service but the accessibility
// bus: a browser left to itself starts a session that outlives it, and the
// desktop's portals, one of which mounts a file system in the home.
if (engine !== 'zip' && !process.env.TIMES_TABLE_WEB_TEST) {
  const services = path.join(work, 'services');
  fs.mkdirSync(services);
  fs.mkdirSync(path.join(work, 'runtime'), {mode: 0o700});
  fs.copyFileSync('/usr/share/dbus-1/services/org.a11y.Bus.service', path.join(services, 'a11y.service'));
  fs.writeFileSync(path.join(work, 'bus.conf'), `<busconfig><type>session</type><syslog/>
<listen>unix:tmpdir=/tmp</listen><servicedir>${services}</servicedir><policy context="default">
<allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>`);
  const {status} = spawnSync('xvfb-run', ['-a', 'dbus-run-session', `--config-file=${work}/bus.conf`, '--',
    process.execPath, __filename, ...process.argv.slice(2)], {stdio: 'inherit', env: {...process.env,
    TIMES_TABLE_WEB_TEST: work, HOME: path.join(work, 'home'), XDG_RUNTIME_DIR: path.join(work, 'runtime')}});
  fs.rmSync(work, {recursive: true, force: true});
  process.exit(status === null ? 1 : status);
}
const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// What a UTF-8 terminal shows: the prompt on a line of its own after an
// empty one, each typed line, the tables and the error text.
const prompt = '\n1부터 9까지 정수 입력/몇단 :(0은 종료)\n';
const error = '잘못 입력 하셨습니다';
function table(n) {
  let lines = '';
  for (let m = 1; m <= 9; m++) lines += `${n}*${m}=${String(n * m).padStart(2)}\n`;
  return lines;
}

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
    if (name.endsWith('/') && host.refuseFolders) {
      response.writeHead(403).end('forbidden');
      return;
    }
    if (name.endsWith('/index.html') && host.redirectIndex) {
      response.writeHead(308, {Location: './'}).end();
      return;
    }
    const file = path.join(host.folder, path.normalize(name.replace(/\/$/, '/index.html')));
    if (!file.startsWith(host.folder) || !fs.existsSync(file)) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      ...(host.maxAge ? {'Cache-Control': `max-age=${host.maxAge}`} : {})});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    host.origin = `http://127.0.0.1:${server.address().port}/`;
    host.stop = () => new Promise((done) => server.close(done));
    resolve(host);
  }));
}

const desktop = {width: 1280, height: 900};
const phone = {width: 360, height: 740, phone: true};
const fileUrl = (file) => 'file://' + file;

async function main() {
  const browser = await launch(engine, executable, work);
  console.log(`${engine}: ${browser.version}`);
  try {
    await session(browser, 'from a file', fileUrl(path.join(site, 'index.html')), desktop);
    await session(browser, 'times-table.html from a file', fileUrl(path.join(build, 'times-table.html')), desktop);
    await onAPhone(browser, fileUrl(path.join(site, 'index.html')));
    await longPractice(browser, fileUrl(path.join(site, 'index.html')));
    await cannotRun(browser, fileUrl(path.join(site, 'index.html')));
    await offline(browser);
    await noFolderIndex(browser);
    await newVersion(browser);
    await sharedHost(browser);
  } finally {
    await browser.close();
  }
  if (engine === 'chromium') await withoutJit();
  else if (engine === 'chromium70') skip('with --js-flags=--jitless', 'V8 has the flag from Chromium 74 on');
}

// Opens url and checks that it shows the prompt with the field focused.
async function open(browser, name, url, view) {
  const tab = await browser.open(url, view);
  await shows(tab, `${name}: the prompt on load`, prompt);
  if (tab.framed) {
    skip(`${name}: the field has the focus`, 'WebKitGTK gives no focus to a page in a frame as it loads');
    await tab.tap('#line');
  } else {
    expect(`${name}: the field has the focus`, await waitFor(tab, 2000, () => document.activeElement.id === 'line'));
  }
  return tab;
}

// Waits up to 10 s for the page to show the text expected.
async function shows(tab, name, expected) {
  let now;
  for (const until = Date.now() + 10000; (now = await shown(tab).catch(String)) !== expected && Date.now() < until;) {
    await sleep(50);
  }
  const tail = (t) => t.split('\n').slice(-4).join('\n');
  expect(name, now === expected, `ends ${JSON.stringify(tail(now))}, not ${JSON.stringify(tail(expected))}`);
}

async function enter(tab, keys) {
  await tab.type(keys);
  await tab.press('Enter');
}

async function noErrors(tab, name) {
  if (tab.errors === null) skip(`${name}: no error logged`, 'WebKitWebDriver shows no console');
  else expect(`${name}: no error logged`, tab.errors.length === 0, tab.errors);
}

async function accessible(tab, name) {
  if (engine === 'chromium70') {
    skip(`${name}: axe-core finds no violation`, 'axe-core 4 crashes Chromium 70');
    return;
  }
  if (!(await tab.evaluate(() => 'axe' in window))) {
    await tab.evaluate((source) => {
      const script = document.createElement('script');
      script.textContent = source;
      document.head.appendChild(script);
    }, axe.source);
  }
  const found = await tab.evaluate(async () => (await window.axe.run()).violations.map((violation) => violation.id));
  expect(`${name}: axe-core finds no violation`, found.length === 0, found);
}

async function paste(tab, text) {
  await copy(tab, text);
  await pasteCopied(tab);
}

async function session(browser, name, url, view) {
  const tab = await open(browser, name, url, view);
  await accessible(tab, name);
  const field = await tab.evaluate(() => {
    const input = document.getElementById('line');
    return {
      fontSize: parseFloat(getComputedStyle(input).fontSize),
      inputMode: input.inputMode,
      enterKeyHint: input.enterKeyHint || input.getAttribute('enterkeyhint'),
      label: input.labels.length > 0 && input.labels[0].textContent,
    };
  });
  expect(`${name}: the field's font is 16 pixels or more`, field.fontSize >= 16, field.fontSize);
  expect(`${name}: the field asks for the numeric keyboard, Enter labelled as sending, and has a label`,
    field.inputMode === 'numeric' && field.enterKeyHint === 'send' && field.label);

  let text = prompt;
  for (const [keys, answer] of [['7', table(7)], ['3 7', table(3) + prompt + table(7)], ['10', error]]) {
    await enter(tab, keys);
    text += keys + '\n' + answer + prompt;
    await shows(tab, `${name}: ${keys}, Enter`, text);
  }
  // Screen readers read the answers out: they come in a live region.
  expect(`${name}: the answers are in a live region`, await tab.evaluate((answer) => {
    const log = document.getElementById('transcript');
    const live = log.getAttribute('role') === 'log' || ['polite', 'assertive'].includes(log.getAttribute('aria-live'));
    return live && log.textContent.includes(answer);
  }, table(7).trim()));
  await hangulFont(tab, name);

  // Pasted lines are read as typed; what follows the last line break stays.
  await paste(tab, '3 5\n9\n4');
  text += '3 5\n9\n' + table(3) + prompt + table(5) + prompt + table(9) + prompt;
  await shows(tab, `${name}: a pasted block`, text);
  expect(`${name}: the paste's last line stays in the field`,
    (await tab.evaluate(() => document.getElementById('line').value)) === '4');
  await tab.press('Enter');
  text += '4\n' + table(4) + prompt;
  await shows(tab, `${name}: the rest of the paste, Enter`, text);

  // Ctrl+D gives the typed part, then on an empty line ends the input.
  await tab.type('12');
  await tab.press('KeyD', 'Control');
  text += '12';
  await shows(tab, `${name}: 12, Ctrl+D`, text);
  await tab.press('KeyD', 'Control');
  text += error + prompt;
  await shows(tab, `${name}: Ctrl+D on an empty line`, text);
  await ended(tab);
  await sleep(200);
  expect(`${name}: at the end nothing is added, the field takes no input, the button has the focus`,
    (await shown(tab)) === text &&
      (await tab.evaluate(() => document.getElementById('line').disabled && document.activeElement.id === 'restart')));
  await accessible(tab, `${name}, at the end`);

  await tab.tap('#restart');
  await shows(tab, `${name}: the button starts the program again`, prompt);
  expect(`${name}: the field has the focus again`, await waitFor(tab, 2000, () => document.activeElement.id === 'line'));
  await enter(tab, '0');
  await ended(tab);
  await shows(tab, `${name}: 0 ends it`, prompt + '0\n');
  await noErrors(tab, name);
  await tab.close();
}

// The Hangul is drawn by a Korean font, not by a fallback's empty boxes.
async function hangulFont(tab, name) {
  const devtools = await tab.devtools();
  if (!devtools) {
    skip(`${name}: a Korean font the page names draws the Hangul`, 'only Chromium says which font drew a glyph');
    return;
  }
  await devtools.send('DOM.enable');
  await devtools.send('CSS.enable');
  const {root} = await devtools.send('DOM.getDocument');
  const {nodeId} = await devtools.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#transcript div'});
  const {fonts} = await devtools.send('CSS.getPlatformFontsForNode', {nodeId});
  // The system's fallback would draw it too: the font must be one the page names.
  const named = await tab.evaluate(() => getComputedStyle(document.querySelector('#transcript div')).fontFamily
    .toLowerCase().split(',').map((family) => family.trim().replace(/^"|"$/g, '')));
  expect(`${name}: a Korean font the page names draws the Hangul`, fonts.some((font) => font.glyphCount > 0 &&
    /nanum/i.test(font.familyName) && named.includes(font.familyName.toLowerCase())), JSON.stringify(fonts));
  await devtools.detach();
}

// Where the field and the newest line are: both in the view, or not.
const fieldInView = () => {
  const field = document.getElementById('line').getBoundingClientRect();
  const newest = document.getElementById('transcript').lastElementChild.getBoundingClientRect();
  return field.top >= 0 && field.bottom <= innerHeight && newest.bottom > 0 && newest.bottom <= field.top + 1;
};

// The width and height of each element named, in whole pixels.
const boxes = (tab, ...ids) => tab.evaluate((names) => names.map((id) => {
  const box = document.getElementById(id).getBoundingClientRect();
  return [Math.round(box.width), Math.round(box.height)];
}), ids);

async function onAPhone(browser, url) {
  const name = 'on a phone';
  const tab = await open(browser, name, url, phone);
  // A phone's number pad has no Enter: the button beside the field sends the line.
  await tab.type('9');
  await tab.tap('#send');
  let text = prompt + '9\n' + table(9) + prompt;
  await shows(tab, `${name}: the button sends the line`, text);
  for (const number of ['2', '4', '6']) {
    await enter(tab, number);
    text += number + '\n' + table(Number(number)) + prompt;
  }
  await shows(tab, `${name}: four answers`, text);
  await sleep(100);
  expect(`${name}: after four answers the field and the newest line are in view`, await tab.evaluate(fieldInView));

  const sizes = await boxes(tab, 'line', 'send');
  expect(`${name}: the field and the button are 44 pixels high at least, the button as wide`,
    sizes.every(([, height]) => height >= 44) && sizes[1][0] >= 44, sizes);

  // Turned: the view is short and wide, and the field stays in it.
  await tab.resize(740, 360, true);
  await sleep(300);
  expect(`${name}: turned to 740x360, the field and the newest line are in view`, await tab.evaluate(fieldInView));
  // A reader who has scrolled back keeps the place, as at a terminal (with
  // the keyboard put away: browsers bring a focused field into view).
  await tab.evaluate(() => {
    document.activeElement.blur();
    scrollTo(0, 0);
  });
  await sleep(200);
  await tab.resize(360, 740, true);
  await sleep(300);
  expect(`${name}: turned back after scrolling to the top, the view stays at the top`,
    await tab.evaluate(() => pageYOffset === 0));

  for (const width of [360, 320]) {
    await tab.resize(width, 740, true);
    await sleep(100);
    const scroll = await tab.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    expect(`${name}: no horizontal scrolling at ${width} pixels`, scroll[0] <= scroll[1], scroll);
  }
  await enter(tab, '0');
  await ended(tab);
  const [restart] = await boxes(tab, 'restart');
  expect(`${name}: 다시 시작 is 44 by 44 pixels at least`, restart[0] >= 44 && restart[1] >= 44, restart);
  await tab.screenshot(path.join(work, `${engine}-phone.png`));
  await noErrors(tab, name);
  await tab.close();
}

// A paste of many lines: every one answered, in order, and the page drawing
// all the while (the longest time between two frames).
async function practise(tab, count) {
  const {numbers, done} = await pasteLines(tab, count, () => tab.evaluate(() => {
    window.longestFrame = 0;
    let last = performance.now();
    (function frame(now) {
      window.longestFrame = Math.max(window.longestFrame, now - last);
      last = now;
      if (document.getElementById('transcript').children.length < window.blocks) requestAnimationFrame(frame);
    })(last);
  }));
  let text = prompt + numbers.join('\n') + '\n';
  for (const n of numbers) text += table(n) + prompt;
  return {answered: done && (await shown(tab)) === text, longestFrame: await tab.evaluate(() => window.longestFrame)};
}

async function longPractice(browser, url) {
  const name = 'a long practice';
  const short = await open(browser, name, url, phone);
  await practise(short, 10);
  const atTen = await keystrokeTime(short, 25);
  await short.close();

  const tab = await open(browser, name, url, phone);
  const {answered, longestFrame} = await practise(tab, 10000);
  expect(`${name}: 10,000 pasted lines are all answered, in order`, answered);
  expect(`${name}: the page draws at least every 200 ms as it answers them`, longestFrame <= 200,
    `${longestFrame.toFixed(0)} ms`);
  const atTenThousand = await keystrokeTime(tab, 25);
  console.log(`${engine}: keystroke to frame ${atTen.toFixed(1)} ms at 10 answers, ` +
    `${atTenThousand.toFixed(1)} ms at 10,000; longest frame answering 10,000 lines ${longestFrame.toFixed(0)} ms`);
  // Where a frame falls against a keystroke blurs its time by up to a frame
  // (17 ms): a keystroke within that of its time at 10 answers is as fast.
  expect(`${name}: a keystroke at 10,000 answers reaches the screen within twice its time at 10, or a frame`,
    atTenThousand <= Math.max(2 * atTen, atTen + 17), [atTen, atTenThousand]);
  if (engine === 'chromium') {
    expect(`${name}: a keystroke at 10,000 answers reaches the screen within 50 ms`, atTenThousand <= 50,
      atTenThousand);
  }
  expect(`${name}: the field still stands after the last line`, await tab.evaluate(fieldInView));
  await tab.close();
}

// Without WebAssembly the page says so in Korean, and takes no input; with
// JavaScript off only the words that ask for it show.
async function cannotRun(browser, url) {
  const name = 'without WebAssembly';
  let tab;
  try {
    tab = await browser.open(url, {...desktop, noWebAssembly: true});
  } catch (failure) {
    skip(name, failure.message);
    skip('without JavaScript', failure.message);
    return;
  }
  await saysItCannotRun(tab, name);
  await tab.close();

  try {
    tab = await browser.open(url, {...desktop, noScript: true});
  } catch (failure) {
    skip('without JavaScript', `the browser's protocol cannot turn it off (${failure.message.split('\n')[0]})`);
    return;
  }
  const seen = await tab.evaluate(() => Array.from(document.querySelectorAll('main *'))
    .filter((element) => element.getClientRects().length > 0 && !element.classList.contains('visually-hidden') &&
      (element.children.length === 0 && element.textContent.trim() !== '' || element.matches('input, button')))
    .map((element) => element.textContent));
  expect('without JavaScript: only the words that ask for it show', seen.length === 1 && /JavaScript/.test(seen[0]),
    seen);
  await tab.close();
}

async function saysItCannotRun(tab, name) {
  const words = await waitFor(tab, 10000, () => {
    const failure = document.getElementById('failure');
    return !failure.hidden && failure.textContent;
  });
  expect(`${name}: the page says in Korean that it cannot run here, and what to do`,
    /실행되지 않습니다/.test(words || '') && /다른 브라우저/.test(words) && /내려받아/.test(words), words);
  expect(`${name}: the field and the button take no input`,
    await tab.evaluate(() => document.getElementById('line').disabled && document.getElementById('send').disabled));
}

// Chromium with no compiler for WebAssembly, as in iOS's Lockdown Mode.
async function withoutJit() {
  const browser = await launch(engine, executable, path.join(work, 'jitless'), {args: ['--js-flags=--jitless']});
  try {
    const tab = await browser.open(fileUrl(path.join(site, 'index.html')), desktop);
    await saysItCannotRun(tab, 'with --js-flags=--jitless');
  } finally {
    await browser.close();
  }
}

// Registers the service worker and waits until it controls the page.
async function installed(tab) {
  return waitFor(tab, 20000, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
}

// After one visit from a server that sends index.html on to ./, the page
// opens again, and with the server gone; Chromium finds it installable.
async function offline(browser) {
  const name = 'from a web server';
  const host = await serve({folder: site, redirectIndex: true});
  const tab = await open(browser, name, host.origin, desktop);
  expect(`${name}: the service worker takes the page`, await installed(tab));
  const devtools = engine === 'chromium' && (await tab.devtools());
  if (devtools) {
    const {installabilityErrors} = await devtools.send('Page.getInstallabilityErrors');
    expect(`${name}: Chromium reports no installability error`, installabilityErrors.length === 0,
      JSON.stringify(installabilityErrors));
  } else {
    skip(`${name}: installable`, engine === 'chromium70' ? 'the protocol of Chromium 70 has no installability report'
      : 'only Chromium reports what keeps a page from being installed');
  }
  await tab.reload();
  await shows(tab, `${name}, reloaded: the prompt`, prompt);
  await enter(tab, '8');
  await shows(tab, `${name}, reloaded: 8, Enter`, prompt + '8\n' + table(8) + prompt);
  await noErrors(tab, name);

  await host.stop();
  await tab.offline(true);
  await tab.reload();
  await shows(tab, `${name}, reloaded with no network: the prompt`, prompt);
  expect(`${name}, reloaded with no network: the field has the focus`,
    await waitFor(tab, 2000, () => document.activeElement.id === 'line'));
  await enter(tab, '6');
  await shows(tab, `${name}, reloaded with no network: 6, Enter`, prompt + '6\n' + table(6) + prompt);
  await tab.close();
}

// A host that refuses a folder's address but serves index.html: the page
// is kept all the same, and opens offline at both its addresses; another
// page of the host is not answered with it.
async function noFolderIndex(browser) {
  const name = 'from a host that lists no folder';
  const host = await serve({folder: site, refuseFolders: true});
  const tab = await open(browser, name, host.origin + 'index.html', desktop);
  expect(`${name}: the service worker takes the page`, await installed(tab));
  await noErrors(tab, name);
  await host.stop();
  await tab.offline(true);
  for (const address of ['index.html', '']) {
    await tab.goto(host.origin + address);
    await shows(tab, `${name}, with the server gone: ${address || 'its folder'} opens the page`, prompt);
  }
  await tab.goto(host.origin + 'other.html').catch(() => {});
  expect(`${name}, with the server gone: another page of the host is not this one`,
    !(await tab.evaluate(() => document.getElementById('transcript') !== null).catch(() => false)));
  await tab.close();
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
  expect(`${name}: the files kept are its own`, await tab.evaluate(async (wanted) => {
    const names = await caches.keys();
    const kept = await (await caches.open(names[0])).match('index.html');
    return names.length === 1 && (await kept.text()).includes(wanted);
  }, marker));
  await tab.close();
  await host.stop();
}

// A host of many applications, one a folder, two of them copies of the page
// of two versions: each copy's worker keeps to its own store, and both open
// with the server gone.
async function sharedHost(browser) {
  const name = 'two versions in two folders of a shared host';
  const root = path.join(work, 'host');
  fs.cpSync(site, path.join(root, 'one'), {recursive: true});
  fs.cpSync(next, path.join(root, 'two'), {recursive: true});
  const host = await serve({folder: root});
  const tab = await browser.open(host.origin + 'other/', desktop);
  await tab.evaluate(() => caches.open('other-app'));
  for (const folder of ['one/', 'two/']) {
    await tab.goto(host.origin + folder);
    expect(`${name}: the service worker of ${folder} takes the page`, await installed(tab));
  }
  const names = await tab.evaluate(() => caches.keys());
  expect(`${name}: another application's store and each copy's are kept`, names.length === 3 &&
    names.includes('other-app'), names);
  await host.stop();
  await tab.offline(true);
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
