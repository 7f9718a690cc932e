// SPDX-License-Identifier: MIT
// The service worker of the site's page: on install it keeps every file of the site, and from then
// on answers from what it keeps, so that the page starts and plays with no network. The cache's
// name and the files with their SHA-256 digests are filled in by web/assemble.py; the name changes
// with the files, so every version keeps its own cache.
// A new version is taken up whole or not at all: its files are fetched past the browser's HTTP
// cache (which may still hold the old ones for as long as the host lets it) and each must have
// the digest this worker was built with, or the install fails and is tried again at a later start.
// A new version takes over as soon as it is kept whole, so that the next start is the new
// version's even where the old page is never quite closed (a browser may keep a page it leaves,
// and its worker with it, for going back). A page of the old version that is open meanwhile goes
// on undisturbed: it holds the whole game and asks for nothing more, and nothing reloads it.
const CACHE = '@CACHE@';
const FILES = @FILES@;

// The hexadecimal SHA-256 of `bytes`.
function digest(bytes) {
  return crypto.subtle.digest('SHA-256', bytes).then(function(sum) {
    return Array.from(new Uint8Array(sum), function(byte) {
      return byte.toString(16).padStart(2, '0');
    }).join('');
  });
}

// The response for `name`, fetched past the HTTP cache, once its bytes are this version's.
function fetchChecked(name) {
  return fetch(new Request(name, {cache: 'reload'})).then(function(response) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response.clone().arrayBuffer().then(digest).then(function(sum) {
      if (sum != FILES[name]) throw new Error(name + ' is not of this version');
      return response;
    });
  });
}

self.addEventListener('install', function(event) {
  const names = Object.keys(FILES);
  event.waitUntil(Promise.all(names.map(fetchChecked)).then(function(responses) {
    return caches.open(CACHE).then(function(cache) {
      return Promise.all(names.map(function(name, i) { return cache.put(name, responses[i]); }));
    });
  }).then(function() {
    return self.skipWaiting();
  }, function(error) {
    return caches.delete(CACHE).then(function() { throw error; });
  }));
});

// The earlier versions' caches go, and the open pages (the first visit's) are taken over.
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

// Answers from this version's own cache only, never from another version's.
self.addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true});
  }).then(function(kept) {
    return kept || fetch(event.request);
  }));
});
