// Keeps the page's files so that it loads without a network once visited.
// The build names the cache after a hash of the page's files, so each build
// has a cache of its own: a new build installs a new worker, which caches the
// new files and removes the old cache. Every request asks the server first
// (revalidating the browser's HTTP cache), so the next load after a rebuild
// shows it; without a network the cached files answer.
const cacheName = 'vlnoska-@VLNOSKA_PAGE_VERSION@-@VLNOSKA_PAGE_HASH@';
const files = ['./', @VLNOSKA_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request, { cache: 'no-cache' })
    .catch(() => caches.open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || Response.error())));
});
