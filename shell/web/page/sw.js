// The page's service worker: it keeps the page, its manifest and its icons, and answers
// from them when the network does not. The network comes first, so a newer page is always
// taken (and kept) while it can be had.
const kCache = 'qub';
const kKept = [
  'qub.html',
  'qub.webmanifest',
  'icons/qub-48.png',
  'icons/qub-192.png',
  'icons/qub-256.png',
  'icons/qub-512.png',
  'icons/qub-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kKept))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put(request, response.clone());
        return response;
      } catch (offline) {
        const kept = await cache.match(request, {ignoreSearch: true});
        if (kept) return kept;
        // Whatever page of ours was asked for, the game is the one we have.
        if (request.mode === 'navigate') {
          const page = await cache.match('qub.html');
          if (page) return page;
        }
        throw offline;
      }
    })(),
  );
});
