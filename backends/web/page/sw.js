// The page's service worker: every file of one build kept in a cache of that build's own, so
// the page plays with the network off and installs to a phone's home screen. The build writes
// VERSION (a digest of the page's files) and FILES into this script (tools/web_offline.mjs): a
// new build is a new script, which the browser installs beside the old one; it fills its own
// cache whole before it takes over, and then deletes every other build's. Answers come only
// from this build's cache, so the files of two builds never mix.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'escape-room-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fresh from the server, not from the HTTP cache: all of one build.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('escape-room-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// This build's files from its cache (the page itself for a navigation), anything else from
// the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
