// SPDX-License-Identifier: MIT
// The service worker of the site's page: on install it keeps every file of the site (the list and
// the cache's name, which changes with the files, are filled in by web/assemble.py), and from then
// on answers from what it keeps, so that the page starts and plays with no network; the cache of
// an earlier version goes once this one takes over.
const CACHE = '@CACHE@';
const FILES = '@FILES@'.split(' ');

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES);
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name != CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then(function(kept) {
    return kept || fetch(event.request);
  }));
});
