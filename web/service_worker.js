// The page's service worker (build-web/sw.js, written from this file by
// scripts/web/finish_page.py). It keeps every file of one build, so the game
// starts and plays offline, and serves them with the cross-origin isolation
// headers the game's worker threads need: the page also starts from a plain
// static server that sends none. A new build is a new version: once
// installed it takes over when no page of the old one is open, and the old
// files go.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'chess-' + VERSION;

self.addEventListener('install', (event) => {
  // Past any HTTP cache: the kept files are the ones this build made.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key.startsWith('chess-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

// A page loaded past the worker asks to be taken; the browser test asks
// which version serves it.
self.addEventListener('message', (event) => {
  if (event.data === 'claim') event.waitUntil(self.clients.claim());
  if (event.data === 'version') event.source.postMessage({ version: VERSION });
});

function isolated(response, url) {
  if (response.type === 'opaque' || response.type === 'error') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  // Compiling while the program streams in needs its own type, which a
  // plain server may not know.
  if (url.pathname.endsWith('.wasm')) headers.set('Content-Type', 'application/wasm');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const page = request.mode === 'navigate' && url.pathname.endsWith('/');
    const kept = await cache.match(page ? 'index.html' : request, { ignoreSearch: true });
    return isolated(kept || await fetch(request), url);
  })());
});
