// The page offline: every file of it is kept on install, and each request
// goes to the network first (so a new build is seen at once), falling back
// to the kept copy when there is no network. A response that came is kept.
const CACHE = 'vantrix-page';
const FILES = ['./', 'index.html', 'page.css', 'main.js', 'program_host.js', 'screen_view.js', 'screen_text.js',
  'touch_keys.js', 'sound.js', 'font.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'zorivan.js', 'zorivan.wasm', 'finance.js', 'finance.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
      }
      return response;
    } catch (error) {
      const kept = await caches.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
