// Keeps the page's files so that it loads without a network once visited:
// every file is cached at install, and answered from the cache first.
const cacheName = 'vlnoska-@PROJECT_VERSION@';
const files = ['./', 'index.html', 'style.css', 'vlnoska-wasm.js', 'manifest.webmanifest',
               'icon-48.png', 'icon-128.png', 'icon-256.png', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
