// The game's page in headless Chromium on a phone-sized viewport with touch
// (run by scripts/test-web): the consent panel, a tap on it, the main
// screen, after a reload the kept answer, then a move against the computer
// at Easy and its answer, the match offered again after the page was
// hidden and reloaded, and a damaged store. Screenshots go to SHOT_DIR.
//
// usage: node page_test.mjs URL SHOT_DIR   (CHESS_CHROMIUM names the browser)

import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const [url, shotDir] = process.argv.slice(2);
if (!url || !shotDir || !process.env.CHESS_CHROMIUM) {
  console.error('usage: CHESS_CHROMIUM=BROWSER node page_test.mjs URL SHOT_DIR');
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });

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
async function playOneMove(page) {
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
  await screenshot(page, 'answered.png');
}

// The page hidden (another tab, the phone's home screen) saves at once; a
// reload then offers to continue the unfinished match.
async function hideThenReload(page) {
  const saves = await page.evaluate(() => Module.chessSaves || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const saved = await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS })
    .then(() => true, () => false);
  check(saved, 'the hidden page saves to the browser\'s storage');
  await start(page, () => page.reload());
  if (await waitShown(page, 'Continue')) await screenshot(page, 'continue.png');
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

const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const browser = await chromium.launch({ executablePath: process.env.CHESS_CHROMIUM, args });
try {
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

  // A reload reads the answer back: straight to the main screen.
  figures.reloadFirstFrameMs = Math.round(await start(page, () => page.reload()));
  if (await waitShown(page, 'GameName', { never: 'ConsentPanel' })) await screenshot(page, 'reload.png');

  // One player against the computer at Easy: a tapped move is answered.
  if (await waitShown(page, 'OnePlayer')) {
    await tap(page, 'OnePlayer');
    if (await waitShown(page, 'Easy')) {
      await tap(page, 'Easy', { mouse: true });
      await playOneMove(page);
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
