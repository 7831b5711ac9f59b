// The page's files kept in the browser for playing with no network. The build writes the version (a digest
// of every file below) and the list; a new build is a new worker whose cache replaces the old one.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "fangwick-" + VERSION;
const PAGE = "fangwick.html";

self.addEventListener("install", (event) => {
  // Asked again of the server ("no-cache" revalidates): what the page loaded a moment ago comes back as
  // "not modified" and is not sent twice, and a file the HTTP cache kept from an older build is not taken.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" })))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("fangwick-") && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let file = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (file === "") file = PAGE;
  if (file === null || !FILES.includes(file)) return;
  // The cache first (it is this build's, whole); the network for a file it does not hold yet.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(file).then((kept) => kept || fetch(request))));
});
