#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the browser edition's one page from its template, the compiled script, its WebAssembly
# and the picture sheets. The WebAssembly goes into the script as text that is handed to the
# script as its binary (emscripten's Module.wasmBinary), so it is never fetched, not even from a
# data: address; the sheets go in beside it as data: addresses (Module.sheets), which the script
# makes into images only for the pixel ratio it draws at; the one for the screen's ratio is begun
# before the script runs. The page's
# Content-Security-Policy names the page's own script and style by their hashes, allows images
# only from data: and the WebAssembly compile, and forbids everything else: no fetch, no
# connection, no outside script, style, font or frame.
# Usage: assemble.py TEMPLATE SCRIPT WASM OUTPUT SHEET...
import base64
import hashlib
import re
import sys

STYLE = "body{margin:0}canvas{display:block}"

# What runs before the compiled script. The WebAssembly's text becomes its bytes in one native call
# where the browser has one (a plain loop otherwise; Uint8Array.from with a function per byte took
# 2 to 35 ms of the launch, by engine, on a loaded machine). The sheet for the screen's pixel ratio,
# chosen as main.cpp's SheetFor chooses (its own ratio, or the next higher one), is made an image
# and its decoding begun at once, while the WebAssembly compiles, instead of after; the script's
# DecodeSheet takes it from Module.pictures. Should the two choices ever differ, the script makes
# its own, a little later.
PROLOGUE = (
    'var Module={wasmBinary:(function(text){'
    'if(Uint8Array.fromBase64)return Uint8Array.fromBase64(text);'
    'const bytes=atob(text),wasm=new Uint8Array(bytes.length);'
    'for(let i=0;i<bytes.length;++i)wasm[i]=bytes.charCodeAt(i);return wasm})("%s"),sheets:{%s}};'
    '(function(){const sheet=Math.min(%d,Math.max(1,Math.ceil(devicePixelRatio)));'
    'const picture=new Image();picture.src=Module.sheets[sheet];'
    'picture.decode().catch(function(){});'
    'Module.pictures={};Module.pictures[sheet]=picture})();')


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def main(template_path, script_path, wasm_path, output_path, *sheets):
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(wasm_path, "rb") as f:
        wasm = base64.b64encode(f.read()).decode()
    urls, ratios = [], []
    for path in sheets:
        ratio = re.search(r"sheet-(\d+)\.webp$", path).group(1)
        ratios.append(int(ratio))
        with open(path, "rb") as f:
            urls.append('%s:"data:image/webp;base64,%s"' % (ratio, base64.b64encode(f.read()).decode()))
    script = PROLOGUE % (wasm, ",".join(urls), max(ratios)) + "\n" + script
    # The script must not end the element it sits in.
    if "</script" in script.lower():
        sys.exit("assemble.py: the compiled script contains </script")
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; img-src data:; "
              "base-uri 'none'; form-action 'none'" % (digest(script), digest(STYLE)))
    page = template
    for mark, value in (("@POLICY@", policy), ("@STYLE@", STYLE), ("@SCRIPT@", script)):
        if page.count(mark) != 1:
            sys.exit("assemble.py: %s is not in %s exactly once" % (mark, template_path))
        page = page.replace(mark, value)
    with open(output_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit("usage: assemble.py TEMPLATE SCRIPT WASM OUTPUT SHEET...")
    main(*sys.argv[1:])
