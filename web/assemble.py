#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Puts the browser edition together from its files: the page's template (page.html), its style
# (page.css), the compiled script (which holds page.js and pre.js), its WebAssembly and the assets
# tools/web_assets rendered (the picture sheets, the background colour, the app's icons, and the
# front end's facts the page needs before its WebAssembly is ready).
#   page: one self-contained page to open from disk or put anywhere. The WebAssembly and the
#     sheets and the early facts go into blocks of data that never run, read by pre.js; the page's
#     Content-Security-Policy names the page's own script and style by their hashes, allows images
#     only from data: and the WebAssembly compile, and forbids everything else: no fetch, no
#     connection, no outside script, style, font or frame.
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


def sheets(assets):
    """The sheets' data: addresses, smallest first, as web_assets wrote them."""
    found = sorted((int(re.fullmatch(r"sheet-(\d+)\.webp", path.name).group(1)), path)
                   for path in assets.glob("sheet-*.webp"))
    if not found:
        sys.exit("assemble.py: no picture sheets in %s" % assets)
    return ["data:image/webp;base64," + base64.b64encode(path.read_bytes()).decode()
            for side, path in found]


def page(web, script, wasm, assets, site):
    css = (web / "page.css").read_text(encoding="utf-8")
    text = script.read_text(encoding="utf-8")
    facts = json.loads((assets / "facts.json").read_text(encoding="utf-8"))
    data = {"@WASM@": base64.b64encode(wasm.read_bytes()).decode(),
            "@SHEETS@": json.dumps(sheets(assets), separators=(",", ":")),
            "@FACTS@": json.dumps(facts, separators=(",", ":"))}
    # Neither the script nor its data may end the element it sits in.
    if any("</script" in value.lower() for value in [text, *data.values()]):
        sys.exit("assemble.py: the script or its data contains </script")
    images = "data: 'self'" if site else "data:"
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; img-src %s; "
              "base-uri 'none'; form-action 'none'" % (digest(text), digest(css), images))
    head = ""
    if site:
        # The app's manifest, its icons (which the browser loads under the page's policy) and its
        # service worker come from the site itself.
        policy += "; manifest-src 'self'; worker-src 'self'"
        head = (web / "site-head.html").read_text(encoding="utf-8").strip()
    background = (assets / "background.txt").read_text(encoding="utf-8").strip()
    return fill((web / "page.html").read_text(encoding="utf-8"), "page.html", {
        "@POLICY@": policy, "@STYLE@": css, "@HEAD@": head, "@BACKGROUND@": background,
        **data, "@SCRIPT@": text})


def site(web, assets, index, folder):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    (folder / "index.html").write_text(index, encoding="utf-8")
    background = (assets / "background.txt").read_text(encoding="utf-8").strip()
    manifest = json.loads((web / "manifest.json").read_text(encoding="utf-8"))
    manifest["theme_color"] = manifest["background_color"] = background
    manifest["icons"] = []
    for path in sorted(assets.glob("icon-*.png")):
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
