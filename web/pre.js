// SPDX-License-Identifier: MIT
// Runs before the compiled script (emscripten's --pre-js): hands it its WebAssembly and the
// picture sheets, which the page carries as data in blocks of its own that never run
// (web/assemble.py fills them in), and begins at once the decoding of the sheet the screen's ratio
// needs for the window's own squares (facts.json, from the front end, says which sheet that is
// for each ratio), so that it goes on while the WebAssembly compiles rather than after. The C++
// lays the page out and asks for the sheet it draws from once it runs; if that is the same sheet,
// its decoding is already under way or done, and is never begun again.
// The WebAssembly is handed over as Module.wasmBinary, so it is never fetched, not even from a
// data: address; its text becomes bytes in one native call where the browser has one (a plain
// loop otherwise; Uint8Array.from with a function per byte took 2 to 35 ms of the launch, by
// engine, on a loaded machine). The sheets are data: addresses, one for each size in the front
// end's list, smallest first, made images only when drawn from.
Module.sheets = JSON.parse(document.getElementById('sheets').textContent);
Module.pictures = {};
Module.decoding = {};
// Makes sheet `sheet` an image and begins its decoding, once; the promise of its decoding.
Module.decodeSheet = function(sheet) {
  if (!Module.decoding[sheet]) {
    const picture = Module.pictures[sheet] = new Image();
    picture.src = Module.sheets[sheet];
    Module.decoding[sheet] = picture.decode();
  }
  return Module.decoding[sheet];
};
Module.decodeSheet((function(ratios) {
  const sheet = ratios.findIndex(function(ratio) { return ratio >= devicePixelRatio; });
  return sheet < 0 ? ratios.length - 1 : sheet;
})(JSON.parse(document.getElementById('facts').textContent).sheet_ratios));

Module.wasmBinary = (function(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const bytes = atob(text);
  const wasm = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) wasm[i] = bytes.charCodeAt(i);
  return wasm;
})(document.getElementById('wasm').textContent);
// The compile is begun as soon as the compiled script asks for it, in the same task; emscripten's
// own way begins it a promise later, after whatever else the task queued.
Module.instantiateWasm = function(imports, ready) {
  WebAssembly.instantiate(Module.wasmBinary, imports).then(function(result) {
    ready(result.instance, result.module);
  });
  return {};
};
// The C++ starts once its WebAssembly is ready, told the browser's languages in order of
// preference and the page's space.
Module.onRuntimeInitialized = function() {
  const tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ''];
  ccall('Start', null, ['string', 'number', 'number', 'number'],
        [tags.join(','), innerWidth, innerHeight, devicePixelRatio]);
};
