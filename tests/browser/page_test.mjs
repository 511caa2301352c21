// The game's page in headless Chromium on a phone-sized viewport with touch
// (run by scripts/test-web): the consent panel, a tap on it, the main
// screen, and after a reload the kept answer. Screenshots go to SHOT_DIR.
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

// A finger's tap on the centre of an object, through the letterbox.
async function tap(page, name) {
  const object = find(await shown(page), name);
  if (!check(object !== undefined, `${name} can be tapped`)) return;
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / REF_W, box.height / REF_H);
  const x = box.x + (box.width - REF_W * scale) / 2 + (object.x + object.w / 2) * scale;
  const y = box.y + (box.height - REF_H * scale) / 2 + (object.y + object.h / 2) * scale;
  await page.touchscreen.tap(x, y);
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

const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const browser = await chromium.launch({ executablePath: process.env.CHESS_CHROMIUM, args });
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

  // First visit: nothing stored yet, so the consent panel asks.
  figures.firstFrameMs = Math.round(await start(page, () => page.goto(url)));
  check(await page.evaluate(() => window.crossOriginIsolated), 'the page is cross-origin isolated (worker threads)');
  if (await waitShown(page, 'ConsentPanel')) {
    await page.waitForTimeout(500);  // the panel's entrance
    figures.startFramesPerSecond = Math.round(await framesPerSecond(page, 3) * 10) / 10;
    await screenshot(page, 'consent.png');
    const saves = await page.evaluate(() => Module.chessSaves || 0);
    await tap(page, 'ButtonNotPersonalised');
    await waitShown(page, 'GameName');
    await page.waitForFunction((n) => (Module.chessSaves || 0) > n, saves, { timeout: STEP_LIMIT_MS });
    check(true, 'the answer was copied to the browser\'s storage');
    await screenshot(page, 'main.png');
  }

  // A reload reads the answer back: straight to the main screen.
  figures.reloadFirstFrameMs = Math.round(await start(page, () => page.reload()));
  if (await waitShown(page, 'GameName', { never: 'ConsentPanel' })) await screenshot(page, 'reload.png');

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
