// How soon the page shows its first picture (the consent panel of a first
// start) on a phone's screen in headless Chromium, with the processor at
// full speed and slowed by the DevTools protocol's CPU throttling, set
// before the page opens: each run a fresh phone, the median of the runs.
// Given several pages (another build beside this one), their runs alternate,
// so that a machine whose load changes meanwhile weighs on each alike; each
// run is printed with the machine's load average, which weighs on it, and
// the median of when main began (where the page says so).
// With --trace, one more run of the first page at the slowest rate records a
// trace (open it in DevTools' Performance panel) and prints the main
// thread's work by kind.
//
// usage: node first_picture.mjs URL [URL...] [--rates 1,4,6] [--runs 3] [--trace FILE]
//        (CHESS_CHROMIUM names the browser)

import { writeFileSync } from 'node:fs';
import { availableParallelism, loadavg } from 'node:os';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const rates = option('rates', '1,4,6').split(',').map(Number);
const runs = Number(option('runs', '3'));
const traceFile = option('trace', '');
const urls = args;
if (!urls.length || !process.env.CHESS_CHROMIUM) {
  console.error('usage: CHESS_CHROMIUM=BROWSER node first_picture.mjs URL [URL...] [--rates 1,4,6] [--runs 3] [--trace FILE]');
  process.exit(2);
}

// The phone of the measurements: 390 x 844 at 3 pixels a point, touch.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LIMIT_MS = 120000;

// Main-thread trace events by the kind of work they are.
const KINDS = [
  ['compiling the program as it runs (wasm lazy compilation)', ['wasm.CompileLazy']],
  ['starting the program (main until its loop: from the page\'s mark to the end of the callback it runs in)', []],
  ['the first frames', ['FireAnimationFrame']],
  ['evaluating scripts', ['EvaluateScript', 'v8.compile']],
  ['messages from the worker threads', ['HandlePostMessage']],
  ['loading data (XHR and fetch callbacks)', ['XHRLoad', 'XHRReadyStateChange']],
  ['style, layout and paint', ['UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize']],
  ['garbage collection', ['MajorGC', 'MinorGC', 'V8.GC_SCAVENGER', 'V8.GCFinalizeMC']],
];

async function firstPicture(browser, url, rate, trace) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (trace) await browser.startTracing(page, { categories: ['devtools.timeline', 'v8', 'v8.wasm', 'blink', 'loading', 'blink.user_timing'] });
  await page.goto(url, { waitUntil: 'commit' });
  // Polled now and then, not at every frame, through the protocol itself:
  // Playwright's own waiting would first put its script of a third of a
  // megabyte into the page, on the main thread the start needs.
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression: `new Promise((resolve, reject) => {
      const until = performance.now() + ${LIMIT_MS};
      (function poll() {
        if (window.Module && Module.chessFrames > 0) resolve([Module.chessFirstFrameMs, Module.chessMainMs]);
        else if (performance.now() > until) reject(new Error('no picture in ${LIMIT_MS / 1000} s'));
        else setTimeout(poll, 100);
      })();
    })`,
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`${url} at ${rate}x slower: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  const [ms, mainMs] = result.value;
  const events = trace ? await browser.stopTracing() : null;
  await context.close();
  return { ms, mainMs, events };
}

// Milliseconds of each kind on the busiest renderer main thread (kinds
// nest: compilation runs inside the start and the frames).
function byKind(traceBytes) {
  const events = JSON.parse(traceBytes.toString()).traceEvents;
  const names = new Map();
  const count = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (e.ph === 'M' && e.name === 'thread_name') names.set(key, e.args.name);
    count.set(key, (count.get(key) || 0) + 1);
  }
  const mains = [...names].filter(([, n]) => n === 'CrRendererMain').map(([k]) => k);
  const main = mains.sort((a, b) => count.get(b) - count.get(a))[0];
  const totals = new Map();
  const mine = events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' && e.dur);
  for (const e of mine) totals.set(e.name, (totals.get(e.name) || 0) + e.dur / 1000);
  // (Main is called from whichever callback ends the page's wait: the
  // compiled program's arrival, the storage's answer, the program's script
  // itself; it returns once its loop is set.)
  const mark = events.find((e) => e.name === 'chess-main');
  const around = mark ? mine.filter((e) => e.ts <= mark.ts && e.ts + e.dur >= mark.ts &&
                                      ['FunctionCall', 'HandlePostMessage', 'TimerFire', 'EvaluateScript', 'XHRLoad'].includes(e.name)) : [];
  const start = around.length ? Math.max(...around.map((e) => e.ts + e.dur)) / 1000 - mark.ts / 1000 : 0;
  return KINDS.map(([kind, namesOfKind]) =>
    [kind, namesOfKind.length ? namesOfKind.reduce((sum, n) => sum + (totals.get(n) || 0), 0) : start]);
}

const browser = await chromium.launch({
  executablePath: process.env.CHESS_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader'],
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const load = () => loadavg()[0].toFixed(1);
try {
  console.log(`first picture, ms from the navigation, ${runs} runs each${urls.length > 1 ? ', the pages in turn' : ''}` +
    ` (load: the machine's load average over a minute, at each run, on ${availableParallelism()} cores)`);
  for (const rate of rates) {
    const times = urls.map(() => []);
    const mains = urls.map(() => []);
    const loads = urls.map(() => []);
    for (let i = 0; i < runs; ++i) {
      for (const [u, url] of urls.entries()) {
        const { ms, mainMs } = await firstPicture(browser, url, rate, false);
        times[u].push(Math.round(ms));
        if (typeof mainMs === 'number') mains[u].push(Math.round(mainMs));
        loads[u].push(load());
      }
    }
    for (const [u, url] of urls.entries())
      console.log(`  ${rate}x slower: median ${median(times[u])}  (runs ${times[u].join(' ')}; load ${loads[u].join(' ')})` +
        (mains[u].length ? `; main from ${median(mains[u])}` : '') + (urls.length > 1 ? `  ${url}` : ''));
  }
  if (traceFile) {
    const rate = Math.max(...rates);
    const { ms, events } = await firstPicture(browser, urls[0], rate, true);
    writeFileSync(traceFile, events);
    console.log(`traced at ${rate}x slower (tracing slows it): first picture ${Math.round(ms)} ms, load ${load()};` +
      ' main thread by kind:');
    for (const [kind, total] of byKind(events)) console.log(`  ${String(Math.round(total)).padStart(6)} ms  ${kind}`);
    console.log(`trace: ${traceFile}`);
  }
} finally {
  await browser.close();
}
