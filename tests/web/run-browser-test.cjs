// Drives the web page in one browser engine as a person would, and reads
// what it shows: the web zip's index.html from a file and from web servers
// on 127.0.0.1 (one that sends Cache-Control: max-age=600, one that lists
// no folder; then with the server gone, from its service worker), and the
// build's times-table.html from a file, at a desktop's width, at a phone's
// and turned, through a long practice, and without JavaScript or WebAssembly;
// and what a screen reader is told of it (hear.py).
// A check the engine cannot make is named as skipped, with the reason.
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
const {inSession, launch, waitFor, copy, paste: pasteCopied, pasteLines, text: shown, ended, keystrokeTime} =
  require('./browsers.cjs');

const [build, cpack, engine, executable] = process.argv.slice(2);
const {expect, skip, finish} = require('./checks.cjs')(`${engine}: `);
const work = inSession('times-table-web-', engine === 'zip');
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
    await offline(browser);
    await noFolderIndex(browser);
    await newVersion(browser);
    await sharedHost(browser);
  } finally {
    await browser.close();
  }
  if (engine === 'chromium') await withoutJit();
  else if (engine === 'chromium70') skip('with --js-flags=--jitless', 'V8 has the flag from Chromium 74 on');
  if (['chromium', 'firefox'].includes(engine)) await heard();
  else skip('what a screen reader is told', 'tried through AT-SPI in today\'s Chromium and Firefox');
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
  const [fontSize, inputMode, enterKeyHint, label] = await tab.evaluate((input = document.getElementById('line')) => [
    parseFloat(getComputedStyle(input).fontSize), input.inputMode, input.getAttribute('enterkeyhint'),
    input.labels.length > 0 && input.labels[0].textContent]);
  expect(`${name}: the field's font is 16 pixels or more`, fontSize >= 16, fontSize);
  expect(`${name}: the field asks for the numeric keyboard, Enter labelled as sending, and has a label`,
    inputMode === 'numeric' && enterKeyHint === 'send' && label);

  const answers = (...numbers) => numbers.map((n) => table(n) + prompt).join('');
  const many = Array.from({length: 200}, (_, i) => (i % 9) + 1);
  const ctrlD = () => tab.press('KeyD', 'Control');
  const inField = (value) => async () => expect(`${name}: ${JSON.stringify(value)} is left in the field`,
    (await tab.evaluate(() => document.getElementById('line').value)) === value);
  const focused = (id) => waitFor(tab, 2000, (wanted) => document.activeElement.id === wanted, id);
  // The end is heard, and the focus goes to 다시 시작 without a word more of the field.
  const end = (words, events, at = events.findIndex(([kind, what]) => kind === 'focus' && what === '다시 시작')) =>
    /연습이 끝났습니다/.test(words.join()) && at >= 0 && !events.slice(at).some(([kind]) => kind === 'field');
  let text = prompt;
  for (const [step, act, echo, answer, heard, after] of [
    ['7, Enter', '7\n', '7\n', answers(7), undefined, () => hangulFont(tab, name)],
    ['7 again', '7\n', '7\n', answers(7)],
    ['3 7, Enter', '3 7\n', '3 7\n', answers(3, 7)],
    ['10, Enter', '10\n', '10\n', error + prompt, undefined, async () => expect(`${name}: it is in a live region`,
      await tab.evaluate((said, heard = document.getElementById('heard')) => heard.textContent.trim() === said &&
        heard.getAttribute('aria-live') === 'polite', error + prompt.trimEnd()))],
    ['2, 5 and 4 pasted', () => paste(tab, '2\n5\n4'), '2\n5\n', answers(2, 5), undefined, inField('4')],
    ['the rest of the paste, Enter', '\n', '4\n', answers(4)],
    // Told of over 100 changes at once, Orca drops what follows, the newest answer among it.
    ['200 lines pasted', () => pasteLines(tab, 200), many.join('\n') + '\n', answers(...many), (words, events) =>
      events.length < 100 && words.length === 1 && words[0].length <= 1200 && words[0].endsWith(answers(many[199]).trimEnd())],
    ['12, Ctrl+D', async () => { await tab.type('12'); await ctrlD(); }, '12', '', null],
    ['Ctrl+D on an empty line', ctrlD, '', error + prompt, (words, events) => end(words, events) &&
      words[0].startsWith(error), async () => {
        await ended(tab);
        await sleep(200);
        expect(`${name}: at the end nothing is added, the field takes no input, the button has the focus`,
          (await shown(tab)) === text && (await tab.evaluate(() => document.getElementById('line').disabled)) &&
          (await focused('restart')));
        await accessible(tab, `${name}, at the end`);
      }],
    ['다시 시작 starts the program again', () => tab.tap('#restart'), null, prompt, null,
      async () => expect(`${name}: the field has the focus again`, await focused('line'))],
    ['0 ends it', '0\n', '0\n', '', end, async () => { await ended(tab); await noErrors(tab, name); }],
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
    await tab.type(number + '\n');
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
  await tab.evaluate(() => document.activeElement.blur() || scrollTo(0, 0));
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
  await tab.type('0\n');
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
      if (!window.answered) requestAnimationFrame(frame);
    })(last);
  }));
  await tab.evaluate(() => (window.answered = true));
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

// No key is lost: typed the moment the prompt shows, before the field has
// the focus, and with the focus taken off the field to the page.
async function everyKey(browser, url) {
  for (let load = 1; load <= 10; load++) {
    const tab = await browser.open(url, desktop);
    await waitFor(tab, 10000, () => document.getElementById('transcript').textContent !== '');
    await tab.keys('3 7\n');
    let text = prompt + '3 7\n' + table(3) + prompt + table(7) + prompt;
    await shows(tab, `no key lost, load ${load}: 3 7 typed at once`, text);
    await tab.evaluate(() => document.activeElement.blur());
    await tab.keys('3\n');
    await shows(tab, `no key lost, load ${load}: 3 typed on the page`, text + '3\n' + table(3) + prompt);
    await tab.close();
  }
}

// Input methods' orders of events, played through the DevTools protocol:
// Enter before the syllable is committed, Ctrl+D while it is composed (key
// 229), and Ctrl+D on a Korean layout (ㅇ at the D key's place).
async function inputMethods(browser, url) {
  const name = 'input methods';
  const tab = await open(browser, name, url, desktop);
  const devtools = await tab.devtools();
  const key = (key, code, windowsVirtualKeyCode, modifiers, text) => devtools.send('Input.dispatchKeyEvent',
    {type: text ? 'keyDown' : 'rawKeyDown', key, code, windowsVirtualKeyCode, modifiers, text});
  const compose = () => devtools.send('Input.imeSetComposition', {text: '가', selectionStart: 1, selectionEnd: 1});
  await tab.evaluate(() => addEventListener('keydown', (event) => (window.taken = event.defaultPrevented)));
  await compose();
  await key('Enter', 'Enter', 13, 0, '\r');
  await devtools.send('Input.insertText', {text: '가'});
  await tab.type('3\n');
  let text = prompt + '가\n' + error + prompt + '3\n' + table(3) + prompt;
  await shows(tab, `${name}: Enter before the commit sends the syllable once and leaves none behind`, text);
  await compose();
  await key('Process', 'KeyD', 229, 2);
  await shows(tab, `${name}: Ctrl+D while composing sends the syllable`, (text += '가'));
  expect(`${name}: ... and is taken from the browser`, await tab.evaluate(() => window.taken));
  await key('ㅇ', 'KeyD', 68, 2);
  await shows(tab, `${name}: Ctrl+D with the key ㅇ ends the input`, text + error + prompt);
  expect(`${name}: ... and is taken from the browser`, (await ended(tab)) && (await tab.evaluate(() => window.taken)));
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

// Without WebAssembly the page says so in Korean, and takes no input; with
// JavaScript off only the words that ask for it show.
async function cannotRun(browser, url) {
  const name = 'without WebAssembly';
  let tab;
  try {
    tab = await browser.open(url, {...desktop, noWebAssembly: true});
  } catch (failure) {
    skip(name, failure.message);
    return skip('without JavaScript', failure.message);
  }
  await saysItCannotRun(tab, name);
  await tab.close();

  try {
    tab = await browser.open(url, {...desktop, noScript: true});
  } catch (failure) {
    return skip('without JavaScript', `the browser's protocol cannot turn it off (${failure.message.split('\n')[0]})`);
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
  const words = await waitFor(tab, 10000, (failure = document.getElementById('failure')) =>
    !failure.hidden && failure.textContent);
  expect(`${name}: the page says in Korean that it cannot run here, and what to do`,
    /실행되지 않습니다/.test(words || '') && /다른 브라우저/.test(words) && /내려받아/.test(words), words);
  expect(`${name}: the field and the button take no input`,
    await tab.evaluate(() => document.getElementById('line').disabled && document.getElementById('send').disabled));
}

// Chromium with no compiler for WebAssembly, as in iOS's Lockdown Mode.
async function withoutJit() {
  const browser = await launch(engine, executable, path.join(work, 'jitless'), {args: ['--js-flags=--jitless']});
  try {
    await saysItCannotRun(await browser.open(index, desktop), 'with --js-flags=--jitless');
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
  await tab.type('8\n');
  await shows(tab, `${name}, reloaded: 8, Enter`, prompt + '8\n' + table(8) + prompt);
  await noErrors(tab, name);

  await host.stop(tab);
  await tab.reload();
  await shows(tab, `${name}, reloaded with no network: the prompt`, prompt);
  expect(`${name}, reloaded with no network: the field has the focus`,
    await waitFor(tab, 2000, () => document.activeElement.id === 'line'));
  await tab.type('6\n');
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
  await host.stop(tab);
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
