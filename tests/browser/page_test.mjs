// The game's page in headless Chromium on a phone-sized viewport with touch
// (run by scripts/test-web).
//
// Served by scripts/serve-web (URL): the page can be installed (its
// manifest, icons and service worker), comes compressed, shows the consent
// panel, takes a tap on it, shows the main screen and after a reload the
// kept answer; a move against the computer at Easy is answered, the match
// is offered again after the page was hidden and reloaded, and a damaged
// store falls back to its last good copy.
// Served by a plain static server that sends no headers (BUILD, copied): the
// page starts through its service worker, a puzzle is solved and its stars
// survive a reload, with the server gone a second visit plays a move
// against the computer and keeps the progress, and a new build replaces the
// kept one; without a service worker the page says what it needs.
// Without a Worker of its own and with its first opening of the storage
// refused, or with the Worker's opening of the storage refused, the page
// still starts and keeps the consent answer.
// The page's pictures hold the game's pixels (a PNG decoder of the test's
// own reads both).
// Figures (first picture online, offline and at 4x slower, the time to a
// playable menu, the transfer size) go to SHOT_DIR/figures.json with the
// screenshots.
//
// usage: node page_test.mjs URL BUILD SHOT_DIR   (CHESS_CHROMIUM names the browser)

import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { pngPixels } from './png_pixels.mjs';

const [url, buildDir, shotDir] = process.argv.slice(2);
if (!url || !buildDir || !shotDir || !process.env.CHESS_CHROMIUM) {
  console.error('usage: CHESS_CHROMIUM=BROWSER node page_test.mjs URL BUILD SHOT_DIR');
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The game's reference screen, letterboxed into the canvas.
const REF_W = 720, REF_H = 1280;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const START_LIMIT_MS = 60000;  // a slow machine compiles the wasm slowly
const STEP_LIMIT_MS = 20000;

const figures = {};
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

async function shown(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('chess_shown', 'string', [], [])));
}

function find(dump, name) {
  return (dump.objects || []).find((o) => o.path === name || o.name === name || o.path.endsWith('/' + name));
}

// Waits until `name` is shown; fails the check when it is not in time, or
// when `never` shows first.
async function waitShown(page, name, { never, limit = STEP_LIMIT_MS } = {}) {
  const until = Date.now() + limit;
  for (;;) {
    const dump = await shown(page);
    if (never && find(dump, never)) return check(false, `${never} is not shown before ${name}`);
    if (find(dump, name)) return check(true, `${name} is shown`);
    if (Date.now() > until) return check(false, `${name} is shown within ${limit / 1000} s`);
    await page.waitForTimeout(50);
  }
}

// A finger's tap (or a mouse click) on the centre of an object, through
// the letterbox.
async function tap(page, name, { mouse = false } = {}) {
  const object = find(await shown(page), name);
  if (!check(object !== undefined, `${name} can be ${mouse ? 'clicked' : 'tapped'}`)) return;
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / REF_W, box.height / REF_H);
  const x = box.x + (box.width - REF_W * scale) / 2 + (object.x + object.w / 2) * scale;
  const y = box.y + (box.height - REF_H * scale) / 2 + (object.y + object.h / 2) * scale;
  if (mouse) await page.mouse.click(x, y);
  else await page.touchscreen.tap(x, y);
}

async function screenshot(page, name) {
  const path = join(shotDir, name);
  await page.screenshot({ path });
  console.log(`     screenshot ${path}`);
}

// Opens (or reloads) the page and waits for the game's first frame.
async function start(page, open) {
  await open();
  await page.waitForFunction(() => window.Module && Module.chessFrames > 0, null, { timeout: START_LIMIT_MS });
  return page.evaluate(() => Module.chessFirstFrameMs);
}

// The page's service worker is in charge and answers with its version.
async function workerVersion(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const worker = navigator.serviceWorker.controller;
    if (!worker) return resolve(null);
    navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.version), { once: true });
    worker.postMessage('version');
  }));
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [Module.chessFrames, performance.now()]);
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => [Module.chessFrames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

// The pieces on the board: square name -> picture.
function board(dump) {
  const pieces = {};
  for (const o of dump.objects || []) {
    const square = /(?:^|\/)([a-h][1-8])\/Piece$/.exec(o.path);
    if (square && o.picture) pieces[square[1]] = o.picture;
  }
  return pieces;
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The board once it has stopped changing for `quiet` ms.
async function settledBoard(page, quiet = 1000, limit = STEP_LIMIT_MS) {
  const until = Date.now() + limit;
  let last = board(await shown(page)), since = Date.now();
  while (Date.now() < until) {
    await page.waitForTimeout(100);
    const now = board(await shown(page));
    if (!same(now, last)) [last, since] = [now, Date.now()];
    else if (Date.now() - since >= quiet) return last;
  }
  return last;
}

// The player's king's pawn forward, whichever side the player
// has (the computer opens when it has white), then the computer's answer.
async function playOneMove(page, shot = 'answered.png') {
  if (!(await waitShown(page, 'e2'))) return;
  const before = await settledBoard(page, 4000);
  if (!check(Object.keys(before).length === 32, 'the board shows 32 pieces')) return;
  const moved = Object.keys(before).some((sq) => before[sq].includes('white') && sq[1] > '2');
  // One step, to a square no single answer can capture on.
  const [from, to, mine] = moved ? ['e7', 'e6', 'black'] : ['e2', 'e3', 'white'];
  check(before[from] === `piece_${mine}_pawn`, `the player's pawn stands on ${from}`);
  await tap(page, from);
  await page.waitForTimeout(300);
  await tap(page, to);
  // The answer: squares that differ from the board after the player's move
  // (pieces of the computer's side leaving and arriving).
  const expected = { ...before, [to]: before[from] };
  delete expected[from];
  const made = (now) => now[to] === before[from] && !now[from];
  const answer = (now) => Object.keys({ ...expected, ...now }).filter((sq) => expected[sq] !== now[sq]);
  const started = Date.now();
  let now = board(await shown(page));
  while (Date.now() < started + STEP_LIMIT_MS && !(made(now) && answer(now).length >= 2)) {
    await page.waitForTimeout(50);
    now = board(await shown(page));
  }
  figures.answerMs = Date.now() - started;
  now = await settledBoard(page);
  check(made(now), `the tapped move ${from}-${to} is made`);
  const answered = answer(now);
  check(answered.length >= 2 && answered.every((sq) => !(now[sq] || expected[sq]).includes(mine)),
    `the computer answers (squares changed: ${answered.join(' ')})`);
  await screenshot(page, shot);
}

// The page hidden (another tab, the phone's home screen) saves at once; a
// reload then offers to continue the unfinished match.
async function hideThenReload(page, shot = 'continue.png') {
  const saves = await page.evaluate(() => Module.chessSaves || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const saved = await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS })
    .then(() => true, () => false);
  check(saved, 'the hidden page saves to the browser\'s storage');
  await start(page, () => page.reload());
  if (await waitShown(page, 'Continue')) await screenshot(page, shot);
}

// A damaged store in the browser's storage: as on a desktop, the fault is
// logged and the last good copy is used (the consent answer is still there).
async function damageTheStore(page, consoleLines) {
  const saves = await page.evaluate(() => Module.chessSaves || 0);
  await page.evaluate(() => {
    Module.FS.writeFile('/data/preferences.txt', 'a damaged store\n');
    Module.chessSaveStorage();
  });
  await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS });
  const seen = consoleLines.length;
  await start(page, () => page.reload());
  await waitShown(page, 'GameName', { never: 'ConsentPanel' });
  check(consoleLines.slice(seen).some((l) => l.includes('is unreadable') && l.includes('last good copy')),
    'the damaged store is reported and its last good copy used');
}

// The manifest names the game and its icons (192 and 512 pixels, maskable,
// loading at their sizes), and the service worker is active.
async function checkInstallable(page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return null;
    const m = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of m.icons || []) {
      const picture = new Image();
      picture.src = new URL(icon.src, link.href).href;
      await picture.decode().catch(() => {});
      icons.push({ sizes: icon.sizes, purpose: icon.purpose || '', w: picture.naturalWidth, h: picture.naturalHeight });
    }
    return { name: m.name, display: m.display, icons };
  });
  if (!check(manifest !== null, 'the page links a web app manifest')) return;
  check(manifest.name === 'Chess Puzzles' && manifest.display === 'fullscreen',
    `the manifest names the game, shown full screen (${manifest.name}, ${manifest.display})`);
  for (const side of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${side}x${side}`);
    check(icon && icon.purpose.split(' ').includes('maskable') && icon.w === side && icon.h === side,
      `the manifest's maskable icon of ${side} px loads at that size`);
  }
  // (ready may come while the worker still activates: what counts is the
  // state it settles in.)
  const active = await page.evaluate((limit) => Promise.race([
    navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
      const worker = r.active;
      const settled = () => worker.state !== 'activating' && resolve(worker.state);
      worker.addEventListener('statechange', settled);
      settled();
    })),
    new Promise((resolve) => setTimeout(() => resolve('not ready'), limit))]), STEP_LIMIT_MS);
  check(active === 'activated', `the service worker is active (${active})`);
}

// What the visit so far downloaded, file by file (the program and the
// data on the Worker that fetched them, which the page names).
async function transfers(page) {
  return page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource'),
    ...[Module.chessProgramFetched, Module.chessDataFetched].filter((f) => f)]
    .map((e) => ({ file: new URL(e.name).pathname.split('/').pop() || 'index.html', bytes: e.transferSize, body: e.decodedBodySize })));
}

// The page's data in the program's file system (/assets) holds the files
// the build packed (BUILD/page-assets), each byte for byte: the names of
// those that differ or are missing, and how many were compared.
async function unpackedData(page) {
  const folder = join(buildDir, 'page-assets');
  const packed = readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && !(e.name === 'made' && e.parentPath === folder))
    .map((e) => relative(folder, join(e.parentPath, e.name)));
  const unpacked = await page.evaluate((names) => Object.fromEntries(names.map((name) => {
    try {
      const bytes = Module.FS.readFile('/assets/' + name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return [name, btoa(text)];
    } catch (e) {
      return [name, null];
    }
  })), packed);
  const wrong = packed.filter((name) => unpacked[name] !== readFileSync(join(folder, name)).toString('base64'));
  return { wrong, compared: packed.length };
}

// Milliseconds from the navigation to a later start's menu, ready for a tap.
async function menuReadyMs(page) {
  for (const until = Date.now() + START_LIMIT_MS; Date.now() < until; await page.waitForTimeout(20)) {
    if (find(await shown(page), 'OnePlayer')) return Math.round(await page.evaluate(() => performance.now()));
  }
  return check(false, 'the menu is shown') && -1;
}

// Browsers where what the page does ahead of the program fails, each with
// what it refuses the page (named as window.chessRefused lists them): the
// page does what is left itself, and the consent answer is still kept
// across a reload.
const HELPERS_REFUSED = [
  // No Worker can be made from the page's own code (a blob's), and the
  // page's first opening of the browser's storage is refused: the page
  // compiles the program itself and leaves the reading to the file system.
  { refused: 'storage worker', onWorker: false, shot: 'without_helpers.png' },
  // The Worker runs, but its opening of the storage is refused: the program
  // and the data still come from it, and the file system reads the storage.
  { refused: 'storage-on-worker', onWorker: true, shot: 'without_storage_on_worker.png' },
];

async function withoutHelpersAhead(browser, errors, { refused: refusals, onWorker, shot }) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript((refusals) => {
    window.chessRefused = [];
    const MadeWorker = window.Worker;
    window.Worker = function (source, options) {
      if (refusals.includes('worker') && String(source).startsWith('blob:')) {
        window.chessRefused.push('worker');
        throw new DOMException('refused by the test', 'SecurityError');
      }
      return new MadeWorker(source, options);
    };
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      if (refusals.includes('storage') && !window.chessRefused.includes('storage')) {
        window.chessRefused.push('storage');
        throw new DOMException('refused by the test', 'InvalidStateError');
      }
      return open.apply(this, args);
    };
    // The Worker's script (a blob the page makes) begins with the refusal,
    // which it reports over a channel the page hears.
    if (refusals.includes('storage-on-worker')) {
      const heard = new BroadcastChannel('chess-refused');
      heard.onmessage = (e) => window.chessRefused.push(e.data);
      const refuse = () => {
        IDBFactory.prototype.open = function () {
          new BroadcastChannel('chess-refused').postMessage('storage-on-worker');
          throw new DOMException('refused by the test', 'InvalidStateError');
        };
      };
      const made = URL.createObjectURL;
      URL.createObjectURL = function (blob) {
        if (!(blob instanceof Blob) || blob.type !== 'text/javascript') return made.call(this, blob);
        return made.call(this, new Blob([`(${refuse})();\n`, blob], { type: blob.type }));
      };
    }
  }, refusals.split(' '));
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  const refused = () => page.evaluate(() => window.chessRefused.sort().join(' '));
  const fromWorker = () => page.evaluate(() => !!Module.chessProgramFetched && !!Module.chessDataFetched);
  await start(page, () => page.goto(url));
  const opened = await waitShown(page, 'ConsentPanel');
  check(await refused() === refusals, `refused ${refusals}, the page starts (refused: ${await refused()})`);
  check(await fromWorker() === onWorker,
        `refused ${refusals}, the program and the data are fetched ${onWorker ? 'on the Worker' : 'by the page'}`);
  if (opened) {
    const saves = await page.evaluate(() => Module.chessSaves || 0);
    await tap(page, 'ButtonNotPersonalised');
    await waitShown(page, 'GameName');
    await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS });
  }
  await start(page, () => page.reload());
  if (await waitShown(page, 'GameName', { never: 'ConsentPanel' })) await screenshot(page, shot);
  check(await refused() === refusals, `the reloaded page is refused ${refusals} too (${await refused()})`);
  await context.close();
}

// A fresh phone with its processor `rate` times slower: the first picture
// (the consent panel) and, at the next start, the time to the menu.
async function slowedStart(browser, rate) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const first = Math.round(await start(page, () => page.goto(url)));
  await waitShown(page, 'ConsentPanel', { limit: START_LIMIT_MS });
  await tap(page, 'ButtonNotPersonalised');
  await waitShown(page, 'GameName', { limit: START_LIMIT_MS });
  await page.waitForFunction(() => Module.chessSaves > 0, null, { timeout: START_LIMIT_MS });
  await start(page, () => page.reload());
  const menu = await menuReadyMs(page);
  await context.close();
  return { first, menu };
}

// The tests' own ladder (tests/scripts/test_levels.txt) in place of the
// shipped one, before the game reads it (at the start of the main screens),
// as the headless scenarios do.
async function useTestLadder(page) {
  const levels = readFileSync(join(repo, 'tests/scripts/test_levels.txt'), 'utf8');
  await page.evaluate((text) => Module.FS.writeFile('/assets/level.txt', text), levels);
}

// The first puzzle of the tests' own ladder, from the map: the rook mates on
// a8. Three stars for a quick solve. (`beforeMove` runs once the board is
// still.)
async function playFirstPuzzle(page, beforeMove = async () => {}) {
  if (!(await waitShown(page, 'Level1'))) return false;
  await tap(page, 'Level1');
  if (!(await waitShown(page, 'h8'))) return false;
  await settledBoard(page);
  await beforeMove();
  await tap(page, 'h8');
  await page.waitForTimeout(300);
  await tap(page, 'a8');
  return true;
}

// The progress as the game's file system holds it (before any copy).
const storedProgress = () => Module.FS.readFile('/data/preferences.txt', { encoding: 'utf8' });

// The puzzle solved and the page reloaded at once, in the frame after the
// one that stored the solve, before a copy to the browser's storage that
// waited for anything could have ended: the map shows the stars. Then the
// puzzle again, for its win popup.
async function solveFirstPuzzleAndReload(page) {
  if (!(await waitShown(page, 'Puzzles'))) return;
  await tap(page, 'Puzzles');
  // (Read on the puzzle's board: the map and the puzzle's start may store
  // progress of their own, which would pass for the solve.)
  let before;
  if (!(await playFirstPuzzle(page, async () => { before = await page.evaluate(storedProgress); }))) return;
  const stored = await page.waitForFunction(`(${storedProgress})() !== ${JSON.stringify(before)}`, null,
    { timeout: STEP_LIMIT_MS, polling: 'raf' }).then(() => true, () => false);
  check(stored, 'the solved puzzle is stored at its mating move');
  await start(page, () => page.reload());
  await useTestLadder(page);
  check(await firstLevelShowsStars(page, 3), 'after a reload straight after the win the map shows the puzzle\'s three stars');
  if ((await playFirstPuzzle(page)) && (await waitShown(page, 'Win'))) {
    check(find(await shown(page), 'WinStar3') !== undefined, 'the solved puzzle earns three stars');
    await screenshot(page, 'puzzle_won.png');
  }
}

// The stars the map shows on its first level, once they are `expected`: the
// map's entrance draws them in over a time that a loaded machine stretches,
// so the count is read until it matches or the step's limit has passed.
async function firstLevelShowsStars(page, expected) {
  if (!(await waitShown(page, 'Puzzles'))) return false;
  await tap(page, 'Puzzles');
  if (!(await waitShown(page, 'Level1'))) return false;
  const until = Date.now() + STEP_LIMIT_MS;
  let stars;
  do {
    await page.waitForTimeout(100);
    stars = (await shown(page)).objects.filter((o) => /(^|\/)Level1\/Stars\/Star[123]$/.test(o.path) && o.picture === 'star').length;
  } while (stars !== expected && Date.now() < until);
  await screenshot(page, 'map_stars.png');
  return stars === expected;
}

// scripts/web/serve.py --plain on FOLDER (a free port unless given).
async function servePlain(folder, port = 0) {
  const server = spawn('python3', [join(repo, 'scripts/web/serve.py'), '--plain', folder, String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(/ on (\S+)/.exec(String(line))[1]));
    server.once('exit', () => reject(new Error('the plain server did not start')));
  });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  return {
    url: address,
    port: Number(new URL(address).port),
    stop: () => { server.kill(); return exited; },
  };
}

const PAGE_FILES = ['index.html', 'index.js', 'index.wasm', 'index.data', 'index.worker.js', 'sw.js',
  'manifest.webmanifest', 'app_192.png', 'app_512.png'];

// The page from a plain static server: through its worker, offline, and
// replaced by a new build.
async function plainServer(browser, errors) {
  const folder = mkdtempSync(join(tmpdir(), 'chess-page-'));
  for (const file of PAGE_FILES) copyFileSync(join(buildDir, file), join(folder, file));
  let server = await servePlain(folder);
  try {
    // Without a service worker (an older browser, a page not served over
    // https) the page says what it needs and runs nothing.
    const bare = await browser.newContext(PHONE);
    await bare.addInitScript(() => delete Navigator.prototype.serviceWorker);
    const barePage = await bare.newPage();
    const bareErrors = [];
    barePage.on('pageerror', (e) => bareErrors.push(String(e)));
    await barePage.goto(server.url);
    const said = await barePage.waitForFunction(() => document.getElementById('status').textContent.includes('Cross-Origin'),
      null, { timeout: STEP_LIMIT_MS }).then(() => true, () => false);
    check(said && await barePage.evaluate(() => !Module.calledRun) && bareErrors.length === 0,
      'without headers or a service worker the page says what it needs, with no error' +
      (bareErrors.length ? ': ' + bareErrors.join('; ') : ''));
    await bare.close();

    const context = await browser.newContext(PHONE);
    let page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    let loads = 0;
    page.on('load', () => ++loads);
    figures.plainServerFirstFrameMs = Math.round(await start(page, () => page.goto(server.url)));
    check(await page.evaluate(() => window.crossOriginIsolated) && loads === 2,
      `from a server without the headers the page starts through its service worker (loads: ${loads})`);
    if (await waitShown(page, 'ConsentPanel')) {
      await useTestLadder(page);
      await tap(page, 'ButtonNotPersonalised');
      await solveFirstPuzzleAndReload(page);
    }

    // The network cut: the kept files start the game, which plays and saves.
    await server.stop();
    figures.offlineFirstFrameMs = Math.round(await start(page, () => page.reload()));
    check(await firstLevelShowsStars(page, 3), 'offline, the map still shows the three stars');
    await tap(page, 'MapBack');
    if (await waitShown(page, 'OnePlayer')) {
      await tap(page, 'OnePlayer');
      if (await waitShown(page, 'Easy')) {
        await tap(page, 'Easy', { mouse: true });
        await playOneMove(page, 'offline_answered.png');
        await hideThenReload(page, 'offline_continue.png');
      }
    }

    // A new build on the same address: the visit after it keeps it, and
    // once no page runs the old one, only the new one is kept and served.
    const old = await workerVersion(page);
    const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
    writeFileSync(join(folder, 'sw.js'), worker.replace(`const VERSION = '${old}'`, `const VERSION = '${old}-next'`));
    const html = readFileSync(join(folder, 'index.html'), 'utf8');
    writeFileSync(join(folder, 'index.html'), html.replace('<head>', '<head>\n<meta name="chess-build" content="next">'));
    server = await servePlain(folder, server.port);
    await start(page, () => page.reload());
    const waiting = await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting),
      null, { timeout: STEP_LIMIT_MS, polling: 200 }).then(() => true, () => false);
    check(waiting, 'a new build is kept beside the running one');
    let version = old;
    for (let i = 0; i < 5 && version === old; ++i) {
      await page.close();
      await new Promise((resolve) => setTimeout(resolve, 1000));  // the new worker takes over
      page = await context.newPage();
      await start(page, () => page.goto(server.url));
      version = await workerVersion(page);
    }
    const kept = await page.evaluate(() => caches.keys());
    const marked = await page.evaluate(() => !!document.querySelector('meta[name=chess-build]'));
    check(version === `${old}-next` && marked && kept.length === 1 && kept[0] === `chess-${old}-next`,
      `the next start runs the new build, the only one kept (${version}; ${kept.join(' ')})`);
    await context.close();
  } finally {
    await server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's pictures, made quicker to decode for it (scripts/web/
// page_assets.py), hold the game's pixels.
function checkPagePictures() {
  const game = join(repo, 'assets', 'pictures');
  const names = readdirSync(game).filter((name) => name.endsWith('.png'));
  const differing = names.filter((name) => {
    const ours = pngPixels(readFileSync(join(game, name)));
    const page = pngPixels(readFileSync(join(buildDir, 'page-assets', 'pictures', name)));
    return ours.width !== page.width || ours.height !== page.height || !ours.rgba.equals(page.rgba);
  });
  check(names.length > 0 && !differing.length,
    `the page's pictures hold the game's pixels${differing.length ? ` (not ${differing.join(' ')})` : ''}`);
}

const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const browser = await chromium.launch({ executablePath: process.env.CHESS_CHROMIUM, args });
try {
  checkPagePictures();
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const consoleLines = [];
  page.on('console', (m) => {
    consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  process.on('exit', () => writeFileSync(join(shotDir, 'console.txt'), consoleLines.join('\n') + '\n'));

  // First visit: nothing stored yet, so the consent panel asks.
  figures.firstFrameMs = Math.round(await start(page, () => page.goto(url)));
  check(await page.evaluate(() => window.crossOriginIsolated), 'the page is cross-origin isolated (worker threads)');
  const files = await transfers(page);
  figures.transferBytes = files.reduce((sum, f) => sum + f.bytes, 0);
  const program = files.find((f) => f.file === 'index.wasm');
  check(program && program.bytes < program.body / 2,
    `the program comes compressed (${program && program.bytes} bytes for ${program && program.body})`);
  await checkInstallable(page);
  const data = await unpackedData(page);
  check(data.compared > 0 && data.wrong.length === 0,
    `the page's data is unpacked as built (${data.compared} files${data.wrong.length ? '; differ: ' + data.wrong.join(' ') : ''})`);
  if (await waitShown(page, 'ConsentPanel')) {
    await page.waitForTimeout(500);  // the panel's entrance
    figures.startFramesPerSecond = Math.round(await framesPerSecond(page, 3) * 10) / 10;
    await screenshot(page, 'consent.png');
    const saves = await page.evaluate(() => Module.chessSaves || 0);
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await tap(page, 'ButtonNotPersonalised');
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
      null, { timeout: STEP_LIMIT_MS }).catch(() => {});
    // (Headless Chromium lets sound start before any gesture, so this shows
    // that the page has a working sound device, not the gesture's part.)
    check(await audio() === 'running', 'the sound device runs after the first touch');
    await waitShown(page, 'GameName');
    await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS });
    check(true, 'the answer was copied to the browser\'s storage');
    await screenshot(page, 'main.png');
  }

  // A reload reads the answer back: straight to the main screen, from the
  // files the service worker keeps.
  figures.reloadFirstFrameMs = Math.round(await start(page, () => page.reload()));
  figures.menuReadyMs = await menuReadyMs(page);
  check(await workerVersion(page) !== null, 'the reloaded page is served by its service worker');
  if (await waitShown(page, 'GameName', { never: 'ConsentPanel' })) await screenshot(page, 'reload.png');

  // Share: the line goes to the browser's share sheet where it has one, else
  // onto its clipboard, and the game says "Copied".
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  if (await page.evaluate(() => typeof navigator.share === 'function')) {
    check(true, 'the browser has a share sheet, which takes the line (not checked here)');
  } else {
    await tap(page, 'Share');
    if (await waitShown(page, 'ShareNotice')) {
      const notice = find(await shown(page), 'ShareNoticeText');
      check(notice && notice.text === 'Copied', `the game says "Copied" (${notice && notice.text})`);
      await screenshot(page, 'shared.png');
    }
    const copied = await page.evaluate(() => navigator.clipboard.readText()).catch((e) => String(e));
    check(copied.startsWith('I have 0 stars in Chess Puzzles! http'), `the clipboard holds the star line ("${copied}")`);
  }

  // One player against the computer at Easy: a tapped move is answered.
  if (await waitShown(page, 'OnePlayer')) {
    await tap(page, 'OnePlayer');
    if (await waitShown(page, 'Easy')) {
      await tap(page, 'Easy', { mouse: true });
      await playOneMove(page);
      // A still board runs a frame for each second of its clock, and no more.
      const clock = async () => (find(await shown(page), 'TimeText') || {}).text;
      const before = await clock();
      const frames = await page.evaluate(() => Module.chessFrames);
      await page.waitForTimeout(3500);
      const after = await clock();
      const ran = (await page.evaluate(() => Module.chessFrames)) - frames;
      check(after !== before, `the clock goes on while the board is still (${before} then ${after})`);
      figures.stillBoardFramesPerSecond = Math.round((ran / 3.5) * 10) / 10;
      await hideThenReload(page);
      await damageTheStore(page, consoleLines);
    }
  }

  // Turned to landscape: the canvas follows the new shape at the screen's
  // pixel density, and the game is letterboxed in it.
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  await page.waitForTimeout(500);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === PHONE.viewport.height * PHONE.deviceScaleFactor &&
    canvas[1] === PHONE.viewport.width * PHONE.deviceScaleFactor, `the canvas follows the turned screen (${canvas.join(' x ')})`);
  await screenshot(page, 'landscape.png');

  const scrolled = await page.evaluate(() => {
    window.scrollTo(0, 500);
    return window.scrollY + document.documentElement.scrollHeight - window.innerHeight;
  });
  check(scrolled === 0, 'the page does not scroll');
  await context.close();

  await plainServer(browser, errors);
  for (const helpers of HELPERS_REFUSED) await withoutHelpersAhead(browser, errors, helpers);

  // Recorded, not judged: speed is measured by a benchmark.
  const slowed = await slowedStart(browser, 4);
  figures.slowed4FirstFrameMs = slowed.first;
  figures.slowed4MenuReadyMs = slowed.menu;
  check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
} finally {
  await browser.close();
}

writeFileSync(join(shotDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('figures: ' + JSON.stringify(figures));
if (failures.length) {
  console.error(`${failures.length} check(s) failed`);
  process.exit(1);
}
