// SPDX-License-Identifier: MIT
// Runs before the compiled script (emscripten's --pre-js): hands it its WebAssembly, which the
// page carries as base64 text in a block of its own that never runs (web/assemble.py fills it in),
// and starts the C++ once it is ready. The WebAssembly is handed over as Module.wasmBinary, so it
// is never fetched, not even from a data: address; its text becomes bytes in one native call where
// the browser has one, and in a plain loop otherwise.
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
// preference, the page's space and whether the player's system asks for less motion; it hears of
// every change of that wish from then on.
Module.onRuntimeInitialized = function() {
  const tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ''];
  const motion = matchMedia('(prefers-reduced-motion: reduce)');
  ccall('Start', null, ['string', 'number', 'number', 'number', 'boolean'],
        [tags.join(','), innerWidth, innerHeight, devicePixelRatio, motion.matches]);
  motion.addEventListener('change', function(event) { _MotionChanged(event.matches); });
};
