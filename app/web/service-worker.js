// Keeps the site's files in the browser, so that the game starts without a network once it has
// been opened. The build writes this file into the site with its version (a hash of every other
// file of the site) and their names: a new build is a new worker with a cache of its own, and the
// caches of older builds go once it takes over. Until then the pages open keep the files they
// started with, so a page never mixes the code of one build with the data of another.
'use strict';

const version = '@SITE_VERSION@';
const files = @SITE_FILES@;
const cacheName = `slidepuzzle-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked with the host: the files of this build, not older ones the HTTP cache may hold.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('slidepuzzle-') && name !== cacheName)
      .map((name) => caches.delete(name)));
    // The page that installed the first worker plays on with it: its files are this cache's.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page's address carries the game's flags (?args=...): any of them is the same page.
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept ?? fetch(request);
  })());
});
