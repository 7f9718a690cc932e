// SPDX-License-Identifier: MIT
// Runs before the compiled script (emscripten's --pre-js): hands it its WebAssembly and the
// picture sheets, which the page carries as data in two blocks of its own that never run
// (web/assemble.py fills them in). The WebAssembly is handed over as Module.wasmBinary, so it is
// never fetched, not even from a data: address; its text becomes bytes in one native call where
// the browser has one (a plain loop otherwise; Uint8Array.from with a function per byte took 2 to
// 35 ms of the launch, by engine, on a loaded machine). The sheets are data: addresses, one for
// each size in the front end's list, smallest first, made images only when drawn from.
Module.wasmBinary = (function(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const bytes = atob(text);
  const wasm = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) wasm[i] = bytes.charCodeAt(i);
  return wasm;
})(document.getElementById('wasm').textContent);
Module.sheets = JSON.parse(document.getElementById('sheets').textContent);
