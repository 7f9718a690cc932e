#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Puts the browser edition together from its files: the page's template (page.html), its style
# (page.css), the compiled script (which holds page.js and pre.js), its WebAssembly and the assets
# the build made (background.txt, the background colour, from page_facts; for the site, the app's
# icons in icons/, from tools/web_assets).
#   page: one self-contained page to open from disk or put anywhere. The WebAssembly goes into a
#     block of data that never runs, read by pre.js; the page's Content-Security-Policy names the
#     page's own script and style by their hashes, allows the WebAssembly compile, and forbids
#     everything else: no image, fetch or connection, no outside script, style, font or frame.
#   site: a folder for any static web host, from which the page installs as an app that plays
#     offline: the same page as index.html, with site-head.html in its head, a policy that also
#     lets it read its manifest and icons and start its service worker, and beside it the web app manifest
#     (manifest.json with the colour and the icons), the icons and the service worker (sw.js),
#     which keeps every file of the folder, checked against its digest, under a name that changes
#     with them.
# Usage: assemble.py page|site WEB_DIR SCRIPT WASM ASSETS_DIR OUTPUT
import base64
import hashlib
import json
import pathlib
import re
import shutil
import sys


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def fill(text, name, marks):
    """`text` with each mark replaced by its value; every mark must be there exactly once."""
    for mark, value in marks.items():
        if text.count(mark) != 1:
            sys.exit("assemble.py: %s is not in %s exactly once" % (mark, name))
        text = text.replace(mark, value)
    return text


def page(web, script, wasm, assets, site):
    css = (web / "page.css").read_text(encoding="utf-8")
    text = script.read_text(encoding="utf-8")
    # The script may not end the element it sits in (the WebAssembly's base64 cannot).
    if "</script" in text.lower():
        sys.exit("assemble.py: the script contains </script")
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
              "base-uri 'none'; form-action 'none'" % (digest(text), digest(css)))
    head = ""
    if site:
        # The app's manifest, its icons (which the browser loads under the page's policy) and its
        # service worker come from the site itself.
        policy += "; img-src 'self'; manifest-src 'self'; worker-src 'self'"
        head = (web / "site-head.html").read_text(encoding="utf-8").strip()
    background = (assets / "background.txt").read_text(encoding="utf-8").strip()
    return fill((web / "page.html").read_text(encoding="utf-8"), "page.html", {
        "@POLICY@": policy, "@STYLE@": css, "@HEAD@": head, "@BACKGROUND@": background,
        "@WASM@": base64.b64encode(wasm.read_bytes()).decode(), "@SCRIPT@": text})


def site(web, assets, index, folder):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    (folder / "index.html").write_text(index, encoding="utf-8")
    background = (assets / "background.txt").read_text(encoding="utf-8").strip()
    manifest = json.loads((web / "manifest.json").read_text(encoding="utf-8"))
    manifest["theme_color"] = manifest["background_color"] = background
    manifest["icons"] = []
    icons = sorted((assets / "icons").glob("icon-*.png"))
    if not icons:
        sys.exit("assemble.py: no icons in %s" % (assets / "icons"))
    for path in icons:
        found = re.fullmatch(r"icon-(any|maskable)-(\d+)\.png", path.name)
        if not found:
            sys.exit("assemble.py: %s is not an icon's name" % path.name)
        shutil.copyfile(path, folder / path.name)
        manifest["icons"].append({"src": path.name, "sizes": "%sx%s" % (found[2], found[2]),
                                  "type": "image/png", "purpose": found[1]})
    (folder / "manifest.webmanifest").write_text(json.dumps(manifest, indent=1) + "\n",
                                                 encoding="utf-8")
    files = sorted(path.name for path in folder.iterdir())
    digests = {name: hashlib.sha256((folder / name).read_bytes()).hexdigest() for name in files}
    version = hashlib.sha256("".join(digests.values()).encode()).hexdigest()
    # The site's address itself is its index.html.
    kept = {"./": digests["index.html"], **digests}
    worker = fill((web / "sw.js").read_text(encoding="utf-8"), "sw.js",
                  {"@CACHE@": "plimo-" + version[:16],
                   "@FILES@": json.dumps(kept, indent=1, sort_keys=True)})
    (folder / "sw.js").write_text(worker, encoding="utf-8")


def main(kind, web, script, wasm, assets, output):
    if kind not in ("page", "site"):
        sys.exit("assemble.py: make a page or a site, not " + kind)
    web, assets, output = pathlib.Path(web), pathlib.Path(assets), pathlib.Path(output)
    text = page(web, pathlib.Path(script), pathlib.Path(wasm), assets, kind == "site")
    if kind == "page":
        output.write_text(text, encoding="utf-8")
    else:
        site(web, assets, text, output)


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit("usage: assemble.py page|site WEB_DIR SCRIPT WASM ASSETS_DIR OUTPUT")
    main(*sys.argv[1:])
