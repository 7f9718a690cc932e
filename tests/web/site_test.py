#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The site folder installs as an app that plays offline: served on the loopback address by
# Python's own web server, the page opened in Chromium as on a phone is installable (DevTools'
# Page.getInstallabilityErrors gives none) and its service worker takes it over; then the server
# is stopped, and a reload still starts the page and plays it (a few chosen taps act on exactly
# their cells, web_check names).
# Usage: site_test.py WEB_CHECK SITE_DIR CHROMIUM CHROMEDRIVER
import os
import re
import subprocess
import sys
import urllib.request

sys.dont_write_bytecode = True  # the tests leave nothing in the source tree
import engines  # noqa: E402
from web_support import TAPS, Layout, check_errors, check_names, expected_names, fail  # noqa: E402
from web_support import main as run_test, need, tap, wait_first_frame  # noqa: E402

WIDTH, HEIGHT, RATIO = 390, 844, 3
# The server stops by itself after this long, should the test not stop it first.
SERVER_SECONDS = 240


def serve(folder):
    """Python's web server for `folder` on a free loopback port; returns it and its address."""
    server = subprocess.Popen(
        ["timeout", str(SERVER_SECONDS), sys.executable, "-u", "-m", "http.server", "--bind",
         "127.0.0.1", "--directory", folder, "0"],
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


def main(program, site, *programs):
    need(os.path.join(site, "index.html"))
    expected = expected_names(program)
    server, url = serve(site)
    engine = None
    try:
        engine = engines.start("chromium", programs, RATIO)
        engine.open(url, RATIO, True, size=(WIDTH, HEIGHT), mobile=True, offline=False)
        wait_first_frame(engine, RATIO, WIDTH, HEIGHT)
        errors = engine.cdp("Page.getInstallabilityErrors", {})["installabilityErrors"]
        if errors:
            fail("Chromium finds the site not installable: %s" % errors)
        engines.wait_for("the service worker to take the page over", lambda: engine.script(
            "return !!navigator.serviceWorker.controller"))
        stop(server)
        try:
            urllib.request.urlopen(url, timeout=5)
            fail("the web server still answers after it was stopped")
        except OSError:
            pass
        engine.script("window.unloaded = false;")
        engine.browser.refresh()
        engines.wait_for("the page to load again", lambda: engine.script(
            "return window.unloaded === undefined && document.readyState == 'complete'"))
        wait_first_frame(engine, RATIO, WIDTH, HEIGHT)
        layout = Layout(program, WIDTH, HEIGHT, RATIO)
        for number in range(len(TAPS)):
            tap(engine, layout, number, True)
            check_names(engine, expected, number, "the page reloaded with no server")
        check_errors(engine)
    finally:
        if engine:
            engine.quit()
        if server.poll() is None:
            stop(server)
    print("site_test: chromium: the site is installable, and with its server stopped a reload "
          "started the page and %d taps acted on their cells" % len(TAPS))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: site_test.py WEB_CHECK SITE_DIR CHROMIUM CHROMEDRIVER")
    run_test(main)
