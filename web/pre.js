// SPDX-License-Identifier: MIT
// Runs before the compiled script (emscripten's --pre-js): hands it its WebAssembly and the
// picture sheets, which the page carries as data in blocks of its own that never run
// (web/assemble.py fills them in), and starts at once what need not wait for the WebAssembly,
// so that it goes on while the WebAssembly compiles rather than after:
// - the decoding of the sheet the screen's ratio needs for the window's own squares (facts.json,
//   from the front end, says which sheet that is for each ratio). The C++ lays the page out and
//   asks for the sheet it draws from once it runs; if that is the same sheet, its decoding is
//   already under way or done, and is never begun again.
// - the page's invisible elements over the canvas (the accessible grid, the turn label and the
//   live region), built and styled once the compiled script has begun the compile; page.js
//   names, places and listens to them once the C++ runs.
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
Module.facts = JSON.parse(document.getElementById('facts').textContent);
Module.decodeSheet((function(ratios) {
  const sheet = ratios.findIndex(function(ratio) { return ratio >= devicePixelRatio; });
  return sheet < 0 ? ratios.length - 1 : sheet;
})(Module.facts.sheet_ratios));

// Makes the page's invisible elements over the canvas: a grid of `columns` x `rows` cells, the
// turn label and the live region; none draws a pixel or takes a pointer. Only the first cell is
// in the Tab order.
Module.buildOverlays = function(columns, rows) {
  document.getElementById('board').setAttribute('aria-hidden', 'true');
  const make = function(role) {
    const element = document.createElement('div');
    element.setAttribute('role', role);
    const style = element.style;
    style.position = 'absolute';
    style.margin = '0';
    style.padding = '0';
    style.border = '0';
    style.outline = 'none';
    style.overflow = 'hidden';
    style.pointerEvents = 'none';
    return element;
  };
  const grid = make('grid');
  grid.setAttribute('aria-rowcount', rows);
  grid.setAttribute('aria-colcount', columns);
  // Rows and cells divide the grid evenly, so that placing the grid places them all.
  const share = function(element, left, top, width, height) {
    element.style.left = left + '%';
    element.style.top = top + '%';
    element.style.width = width + '%';
    element.style.height = height + '%';
  };
  const lines = [];
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    const line = make('row');
    share(line, 0, row * 100 / rows, 100, 100 / rows);
    for (let column = 0; column < columns; ++column) {
      const cell = make('gridcell');
      share(cell, column * 100 / columns, 0, 100 / columns, 100);
      cell.tabIndex = cells.length == 0 ? 0 : -1;
      line.appendChild(cell);
      cells.push(cell);
    }
    grid.appendChild(line);
    lines.push(line);
  }
  const turn = make('img');
  const status = make('status');
  status.setAttribute('aria-live', 'polite');
  status.style.left = '0';
  status.style.top = '0';
  status.style.width = '1px';
  status.style.height = '1px';
  status.style.clipPath = 'inset(50%)';
  status.style.whiteSpace = 'nowrap';
  document.body.append(grid, turn, status);
  return {grid: grid, lines: lines, cells: cells, turn: turn, status: status};
};
// Once the compiled script has begun the compile (a microtask runs as soon as the script is done:
// the compile is begun as the script runs, below), and with the browser's style and layout of them
// taken now rather than in the first frame.
queueMicrotask(function() {
  Module.overlays = Module.buildOverlays(Module.facts.columns, Module.facts.rows);
  void Module.overlays.grid.offsetWidth;
});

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
