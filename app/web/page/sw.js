// Keeps the game's files for playing offline: answers from the network when it can (so an
// update is never mixed with an older build), from the cache when the network is gone. The
// sounds the page fetches after the game has started are kept as they come.
const CACHE = 'marlune-v3';
const FILES = ['./', 'index.html', 'marlune.js', 'marlune.wasm', 'marlune.data', 'manifest.webmanifest', 'icon.svg',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok && new URL(request.url).search === '') {
      const copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, {ignoreSearch: true});
  }));
});
