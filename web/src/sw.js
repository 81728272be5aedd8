// The page's service worker: after the first visit every file of the page is kept in the
// browser, so that the page loads and designs without a network. The build writes the list of
// the page's files and a version made from their contents into the two names below; a page built
// anew has another version, so the browser installs this worker again on the next visit, which
// fetches every file afresh and drops the cache of the previous version.
const Version = self.KVARZON_VERSION;
const Files = self.KVARZON_FILES;
const Cache = `kvarzon-${Version}`;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(Cache);
        await cache.addAll(Files.map((file) => new Request(file, { cache: 'reload' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('kvarzon-') && name !== Cache) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// The page's own files come from the cache; the address of the page itself (with or without a
// design in its fragment) is its index.html. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(Cache);
        const kept = request.mode === 'navigate'
            ? await cache.match('./index.html')
            : await cache.match(request, { ignoreSearch: true });
        return kept ?? fetch(request);
    })());
});
