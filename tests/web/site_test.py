#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The site folder installs as an app that plays offline, and every installed copy takes up a new
# version. A copy of the folder is served on the loopback address by a server that lets every file
# be cached for ten minutes, as common static hosts do; the page, opened in Chromium as on a phone,
# is installable (DevTools' Page.getInstallabilityErrors gives none) and its service worker takes
# it over. A rebuilt site with a changed page is then published in the same place, and the app
# opened again, closing it each time: the first start after the publishing may still be the old
# version, and a game played in it meanwhile must go on undisturbed; the second start must be the
# new one, with every file the worker keeps of the new version and nothing kept of the old. Then
# the server is stopped, and the app still starts and plays (a few chosen taps act on exactly
# their cells, web_check names).
# Usage: site_test.py WEB_CHECK SITE_DIR WEB_DIR ASSETS_DIR CHROMIUM CHROMEDRIVER
#   WEB_DIR holds web/assemble.py, which rebuilds the site; ASSETS_DIR what it is built from.
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.request

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import engines  # noqa: E402
from web_support import TAPS, Layout, check_errors, check_names, expected_names, fail  # noqa: E402
from web_support import main as run_test, need, tap, wait_first_frame  # noqa: E402

WIDTH, HEIGHT, RATIO = 390, 844, 3
# The server stops by itself after this long, should the test not stop it first.
SERVER_SECONDS = 300
# Python's own web server, telling the browser that it may keep every file for ten minutes.
CACHING_SERVER = """
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('Cache-Control', 'max-age=600')
        super().end_headers()
handler = functools.partial(Handler, directory=sys.argv[1])
with http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler) as server:
    print('port %d' % server.server_address[1], flush=True)
    server.serve_forever()
"""
# What marks the page published again.
MARK = "<!-- published again -->"
# The version of the page on show.
VERSION = "return document.head.innerHTML.includes(%r) ? 'new' : 'old';" % MARK
# The service worker's caches: their names, and the SHA-256 of every file each keeps, by path.
KEPT = """
return caches.keys().then(async function(names) {
  const kept = {};
  for (const name of names) {
    const cache = await caches.open(name);
    kept[name] = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      kept[name][new URL(request.url).pathname] =
          Array.from(sum, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return kept;
});
"""


def serve(folder):
    """The caching server for `folder` on a free loopback port; returns it and its address."""
    server = subprocess.Popen(
        ["timeout", str(SERVER_SECONDS), sys.executable, "-u", "-c", CACHING_SERVER, folder],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()
    found = re.search(r"port (\d+)", line)
    if not found:
        server.kill()
        fail("the web server did not say where it serves: %r" % line)
    return server, "http://127.0.0.1:%s/" % found[1]


def stop(server):
    server.terminate()
    server.wait(30)


def publish(web, assets, site, served):
    """Builds the site again with a changed page and copies it over the served folder, file by
    file, as an upload to a host does; returns the new version's cache name."""
    sys.path.insert(0, web)
    import assemble
    index = pathlib.Path(site, "index.html").read_text(encoding="utf-8")
    with tempfile.TemporaryDirectory() as scratch:
        rebuilt = pathlib.Path(scratch, "site")
        assemble.site(pathlib.Path(web), pathlib.Path(assets),
                      index.replace("</head>", MARK + "\n</head>", 1), rebuilt)
        for path in rebuilt.iterdir():
            shutil.copyfile(path, pathlib.Path(served, path.name))
    return re.search(r"const CACHE = '([^']+)'", pathlib.Path(served, "sw.js").read_text())[1]


def reopen(engine, url):
    """Closes the app and starts it again: its page is left for a blank one, then opened anew."""
    engine.browser.get("about:blank")
    engine.browser.get(url)
    wait_first_frame(engine, RATIO, WIDTH, HEIGHT)
    return engine.script(VERSION)


def check_kept(engine, served, cache):
    """Fails unless the worker keeps one cache, `cache`, holding exactly the served files."""
    kept = engine.script(KEPT)
    if list(kept) != [cache]:
        fail("the service worker keeps the caches %s, not only the new version's %s"
             % (sorted(kept), cache))
    wanted = {"/" + path.name: hashlib.sha256(path.read_bytes()).hexdigest()
              for path in pathlib.Path(served).iterdir() if path.name != "sw.js"}
    wanted["/"] = wanted["/index.html"]
    if kept[cache] != wanted:
        wrong = sorted(path for path in wanted.keys() | kept[cache].keys()
                       if kept[cache].get(path) != wanted.get(path))
        fail("the new version's cache does not hold the published files: %s differ" % wrong)


def main(program, site, web, assets, *programs):
    need(os.path.join(site, "index.html"))
    expected = expected_names(program)
    layout = Layout(program, WIDTH, HEIGHT, RATIO)
    engine = None
    with tempfile.TemporaryDirectory() as scratch:
        served = os.path.join(scratch, "site")
        shutil.copytree(site, served)
        server, url = serve(served)
        try:
            engine = engines.start("chromium", programs, RATIO)
            engine.open(url, RATIO, True, size=(WIDTH, HEIGHT), mobile=True, offline=False)
            wait_first_frame(engine, RATIO, WIDTH, HEIGHT)
            errors = engine.cdp("Page.getInstallabilityErrors", {})["installabilityErrors"]
            if errors:
                fail("Chromium finds the site not installable: %s" % errors)
            engines.wait_for("the service worker to take the page over", lambda: engine.script(
                "return !!navigator.serviceWorker.controller"))

            cache = publish(web, assets, site, served)
            # The first start after the publishing: whichever version it shows, the new one is
            # fetched meanwhile, and the game under way is neither reloaded nor stopped.
            first = reopen(engine, url)
            engine.script("window.started = true;")
            engines.wait_for("the new version to be fetched", lambda: cache in engine.script(
                "return caches.keys();"))
            for number in (0, 1):
                tap(engine, layout, number, True)
                check_names(engine, expected, number, "the first start after the publishing")
            if not engine.script("return window.started === true;"):
                fail("the page was reloaded under a game in progress")
            second = reopen(engine, url)
            if second != "new":
                fail("the second start after a new version was published still shows the %s "
                     "page (the first showed the %s one)" % (second, first))
            check_kept(engine, served, cache)

            stop(server)
            try:
                urllib.request.urlopen(url, timeout=5)
                fail("the web server still answers after it was stopped")
            except OSError:
                pass
            if reopen(engine, url) != "new":
                fail("with no server the app starts an old version")
            for number in range(len(TAPS)):
                tap(engine, layout, number, True)
                check_names(engine, expected, number, "the app started with no server")
            check_errors(engine)
        finally:
            if engine:
                engine.quit()
            if server.poll() is None:
                stop(server)
    print("site_test: chromium: the site is installable; with every file cacheable for ten "
          "minutes, a new version published in place showed at the %s start after it (a game "
          "under way in the old one went on), kept whole and alone; with its server stopped the "
          "app started it and %d taps acted on their cells"
          % ("first" if first == "new" else "second", len(TAPS)))


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit("usage: site_test.py WEB_CHECK SITE_DIR WEB_DIR ASSETS_DIR CHROMIUM CHROMEDRIVER")
    run_test(main)
