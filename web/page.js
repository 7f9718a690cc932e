// SPDX-License-Identifier: MIT
// The page's own JavaScript, linked into the compiled script as an emscripten library: what the
// C++ adapter (main.cpp) calls to build and place the page's elements, draw on the canvas and keep
// the screen awake, and the listeners that hand the browser's events to the C++ by name (one
// exported function for each kind of event; keys by their KeyboardEvent.key names, which the C++
// maps). Everything is placed and styled through element.style, which the page's policy allows
// where style attributes are forbidden. (mergeInto is what every emscripten from 3.1.6 on knows.)
//
// The two directions are told apart by name: what this file gives the C++ to call is named
// page_..., in lower case; what the C++ exports for this file to call is named in capitals and
// reached with emscripten's leading underscore (_Tick, _CellClicked), or by ccall where a string
// goes with it. Each call carries what it is about as its arguments: the page keeps no copy of the
// game, the layout or the cursor (the cells' Tab order is written only by the C++), and what only
// the page knows (its space, the browser's languages, whether less motion is asked for, whether
// the board has the keyboard focus) goes to the C++ with the event it belongs to; the screen's wake
// lock is the page's alone. The page asks the C++ one thing, when it must know: whether leaving
// asks first.
mergeInto(LibraryManager.library, {
  // Makes the page's invisible elements over the canvas, once its first frame is out (no one can
  // use them before it is shown, and the first frame need not wait for them): the grid of
  // `columns` x `rows` cells named `board_name`, the turn label and the live region, in the page's
  // main landmark. None draws a pixel or takes a pointer, and only the keyboard cursor's cell,
  // `cursor`, is in the Tab order. Then listens to the browser. The elements are placed by
  // page_place_board and page_place_panel.
  page_build: function(columns, rows, board_name, cursor) {
    const canvas = document.getElementById('board');
    canvas.setAttribute('aria-hidden', 'true');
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
    grid.setAttribute('aria-label', UTF8ToString(board_name));
    grid.setAttribute('aria-rowcount', rows);
    grid.setAttribute('aria-colcount', columns);
    // Rows and cells divide the grid evenly, so that placing the grid places them all.
    const share = function(element, left, top, width, height) {
      element.style.left = left + '%';
      element.style.top = top + '%';
      element.style.width = width + '%';
      element.style.height = height + '%';
    };
    const cells = [];
    for (let row = 0; row < rows; ++row) {
      const line = make('row');
      share(line, 0, row * 100 / rows, 100, 100 / rows);
      for (let column = 0; column < columns; ++column) {
        const cell = make('gridcell');
        const index = cells.length;
        share(cell, column * 100 / columns, 0, 100 / columns, 100);
        cell.tabIndex = index == cursor ? 0 : -1;
        cell.addEventListener('click', function() { _CellClicked(index); });
        // The focus the C++ gives a cell (page_focus_cell) is its own doing, not news to it.
        cell.addEventListener('focus', function() {
          if (!Module.page.focusing) _CellFocused(index);
        });
        line.appendChild(cell);
        cells.push(cell);
      }
      grid.appendChild(line);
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
    // The game is the page's main content, a landmark of its own.
    const main = document.createElement('main');
    main.append(grid, turn, status);
    document.body.append(main);
    Module.page = {canvas: canvas, grid: grid, cells: cells, turn: turn, status: status,
                   focusing: false, awake: false, lock: null, asking: false};
    Listen();
  },
  page_build__deps: ['$Listen'],

  // Calls FirstFrameShown() once the frame just drawn is on the screen (a task queued from the
  // next animation frame's callback runs after that frame is painted), then hands the C++ the
  // page's space again: it may have changed unheard before the page listened.
  page_after_first_frame: function() {
    requestAnimationFrame(function() { setTimeout(function() {
      _FirstFrameShown();
      SpaceChanged();
    }); });
  },
  page_after_first_frame__deps: ['$SpaceChanged'],

  // Hands the C++ the page's space and pixel ratio.
  $SpaceChanged: function() {
    _SpaceChanged(innerWidth, innerHeight, devicePixelRatio);
  },

  // Places the grid over the board and the turn label over the panel, each by its top left
  // corner and size in CSS pixels (the grid's rows and cells divide it evenly).
  page_place_board: function(x, y, width, height) {
    Place(Module.page.grid, x, y, width, height);
  },
  page_place_board__deps: ['$Place'],
  page_place_panel: function(x, y, width, height) {
    Place(Module.page.turn, x, y, width, height);
  },
  page_place_panel__deps: ['$Place'],
  $Place: function(element, x, y, width, height) {
    const style = element.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  // The language the page speaks ("fr"), for screen readers to choose their voice by, and the
  // direction its words run in, which the names and the live region inherit. Nothing on the page
  // is laid out by the direction: the grid's cells are placed by their row and column, left to
  // right, and stay in the game's order for a screen reader, as the canvas draws them.
  page_set_language: function(language, rightToLeft) {
    document.documentElement.lang = UTF8ToString(language);
    document.documentElement.dir = rightToLeft ? 'rtl' : 'ltr';
  },

  page_name_cell: function(cell, name) {
    Module.page.cells[cell].setAttribute('aria-label', UTF8ToString(name));
  },

  page_name_turn: function(text) {
    Module.page.turn.setAttribute('aria-label', UTF8ToString(text));
  },

  // Says `text` through the live region; the same words again are still a change, so they are
  // said again.
  page_say: function(text) {
    const status = Module.page.status;
    const words = UTF8ToString(text);
    status.textContent = status.textContent == words ? words + '\u00a0' : words;
  },

  // The keyboard cursor went from cell `from` to cell `to`, which takes its place in the page's
  // Tab order.
  page_move_cursor: function(from, to) {
    const cells = Module.page.cells;
    cells[from].tabIndex = -1;
    cells[to].tabIndex = 0;
  },

  // Gives the keyboard focus to `cell`, the cursor's.
  page_focus_cell: function(cell) {
    const page = Module.page;
    page.focusing = true;
    try {
      page.cells[cell].focus({preventScroll: true});
    } finally {
      page.focusing = false;
    }
  },

  // Draws on the canvas, in one call, what the C++ has noted to draw since it was last called
  // (main.cpp's Operation, whose codes these cases follow in order): `count` numbers from `at` in
  // the C++ memory, each operation's code and then its numbers.
  //   Canvas: gives the canvas width x height device pixels, filled with the colour 0xRRGGBB, and
  //     forgets every picture drawn for the canvas before. Its size on the screen is the page's
  //     style's: the whole space.
  //   Pictures, the cursor and the turn mark are drawn once for each size, each into a canvas of
  //     its own, `side` device pixels a side, kept as `slot`, which the board's canvas then copies
  //     pixel for pixel (Blit): Begin makes that canvas, opaque or not, and sends what follows
  //     there, in the square's own `units` a side, until End.
  //   FillSquare fills the board's device rectangle (x, y, w, h) with the colour 0xRRGGBB.
  //   What a picture is drawn of: the fill that the next shape takes (Colour, 0xRRGGBBAA; or a
  //     gradient, Linear from (x0, y0) to (x1, y1) or Radial from (x, y) out to `radius`, whose
  //     colours Stop gives at each offset along it), and the shapes: Rect, Disc and Ring (the band
  //     between two circles round the same centre); a Clip to a disc lasts until Unclip.
  page_draw__deps: ['$Colour'],
  page_draw: function(at, count) {
    const o = HEAPF64.subarray(at >> 3, (at >> 3) + count);
    const full = 2 * Math.PI;
    // A long list comes in parts, which may part a picture: what it is drawing is kept between.
    let painting = Module.painting;
    let gradient = Module.gradient;
    for (let i = 0; i < count;) {
      switch (o[i++]) {
        case 0: {  // Canvas: width, height, colour
          const canvas = document.getElementById('board');
          canvas.width = o[i];
          canvas.height = o[i + 1];
          const board = Module.board = canvas.getContext('2d', {alpha: false});
          board.fillStyle = Colour(o[i + 2] * 256 + 255);
          board.fillRect(0, 0, o[i], o[i + 1]);
          Module.pictures = [];
          i += 3;
          break;
        }
        case 1: {  // Begin: slot, side, units, opaque
          const canvas = Module.pictures[o[i]] = document.createElement('canvas');
          canvas.width = canvas.height = o[i + 1];
          painting = canvas.getContext('2d', {alpha: !o[i + 3]});
          painting.scale(o[i + 1] / o[i + 2], o[i + 1] / o[i + 2]);
          i += 4;
          break;
        }
        case 2:  // End
          painting = null;
          break;
        case 3:  // Blit: slot, x, y
          Module.board.drawImage(Module.pictures[o[i]], o[i + 1], o[i + 2]);
          i += 3;
          break;
        case 4:  // FillSquare: x, y, w, h, colour
          Module.board.fillStyle = Colour(o[i + 4] * 256 + 255);
          Module.board.fillRect(o[i], o[i + 1], o[i + 2], o[i + 3]);
          i += 5;
          break;
        case 5:  // Colour: colour
          painting.fillStyle = Colour(o[i++]);
          break;
        case 6:  // Linear: x0, y0, x1, y1
          painting.fillStyle = gradient =
              painting.createLinearGradient(o[i], o[i + 1], o[i + 2], o[i + 3]);
          i += 4;
          break;
        case 7:  // Radial: x, y, radius
          painting.fillStyle = gradient =
              painting.createRadialGradient(o[i], o[i + 1], 0, o[i], o[i + 1], o[i + 2]);
          i += 3;
          break;
        case 8:  // Stop: offset, colour
          gradient.addColorStop(o[i], Colour(o[i + 1]));
          painting.fillStyle = gradient;
          i += 2;
          break;
        case 9:  // Rect: x, y, w, h
          painting.fillRect(o[i], o[i + 1], o[i + 2], o[i + 3]);
          i += 4;
          break;
        case 10:  // Disc: x, y, radius
          painting.beginPath();
          painting.arc(o[i], o[i + 1], o[i + 2], 0, full);
          painting.fill();
          i += 3;
          break;
        case 11:  // Ring: x, y, inner, outer
          painting.beginPath();
          painting.arc(o[i], o[i + 1], o[i + 3], 0, full);
          painting.arc(o[i], o[i + 1], o[i + 2], 0, full, true);
          painting.fill();
          i += 4;
          break;
        case 12:  // Clip: x, y, radius
          painting.save();
          painting.beginPath();
          painting.arc(o[i], o[i + 1], o[i + 2], 0, full);
          painting.clip();
          i += 3;
          break;
        case 13:  // Unclip
          painting.restore();
          break;
        default:
          throw new Error('page_draw: no operation ' + o[i - 1]);
      }
    }
    Module.painting = painting;
    Module.gradient = gradient;
  },

  // A colour 0xRRGGBBAA, as the canvas takes it.
  $Colour: function(colour) {
    return '#' + (colour >>> 0).toString(16).padStart(8, '0');
  },

  // Calls Tick() every `milliseconds`. (The page's own timer rather than emscripten's: some of its
  // releases never call back an interval they set up once the C++ has returned to the page.)
  page_start_ticks: function(milliseconds) {
    setInterval(function() { _Tick(); }, milliseconds);
  },

  // The game now wants the screen kept awake (`on`) or lets it sleep: a screen wake lock is held
  // while the page is visible and asked for again whenever it becomes visible (the browser
  // releases it when the page is hidden). Where the browser has no wake lock, or refuses one,
  // nothing happens.
  page_keep_awake: function(on) {
    const page = Module.page;
    page.awake = on;
    if (!on && page.lock) {
      page.lock.release().catch(function() {});
      page.lock = null;
    }
    AskAwake();
  },
  page_keep_awake__deps: ['$AskAwake'],

  // Listens to the browser, once the page's elements are made.
  $Listen__deps: ['$AskAwake', '$SpaceChanged'],
  $Listen: function() {
    const page = Module.page;
    const canvas = page.canvas;
    // The C++ says which keys the board takes (the arrows move the cursor, Space and Enter act on
    // its cell); Tab and everything else are the browser's, so the board is one stop in the Tab
    // order.
    page.grid.addEventListener('keydown', function(event) {
      if (ccall('KeyPressed', 'boolean', ['string', 'boolean', 'boolean'],
                [event.key, event.shiftKey, event.ctrlKey || event.altKey || event.metaKey]))
        event.preventDefault();
      AskAwake();
    });
    // Pointer events on the canvas, each with its point in the canvas's CSS pixels. A pointer that
    // goes down is captured, so that its release is heard even off the canvas, as the window hears
    // a mouse button released outside it; the C++ hears with it whether the board has the keyboard
    // focus, which a press brings to it. The page lets the browser neither pan nor zoom (its
    // style), which would cancel a touch that has begun.
    const at = function(event, handle, more) {
      const box = canvas.getBoundingClientRect();
      handle(event.pointerId, event.button,
             (event.clientX - box.left) * canvas.clientWidth / box.width,
             (event.clientY - box.top) * canvas.clientHeight / box.height, more);
      event.preventDefault();
    };
    canvas.addEventListener('pointerdown', function(event) {
      canvas.setPointerCapture(event.pointerId);
      at(event, _PointerDown, page.grid.contains(document.activeElement));
      AskAwake();
    });
    canvas.addEventListener('pointerup', function(event) { at(event, _PointerUp); });
    const cancel = function(event) { _PointerCancel(event.pointerId); };
    canvas.addEventListener('pointercancel', cancel);
    canvas.addEventListener('lostpointercapture', cancel);
    // No long-press menu over the game.
    document.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // A new size (a resize, a turn of the phone) or a new pixel ratio with no resize (a window
    // moved to a denser screen, or the page zoomed: a query of the current resolution stops
    // matching) lays the page out again.
    addEventListener('resize', SpaceChanged);
    const watch = function() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
        SpaceChanged();
        watch();
      }, {once: true});
    };
    watch();
    document.addEventListener('visibilitychange', AskAwake);
    // Once a move has been made, leaving or reloading the page asks first (the browser's own
    // question).
    addEventListener('beforeunload', function(event) {
      if (!_LeavingAsksFirst()) return;
      event.preventDefault();
      event.returnValue = '';
    });
    // A page that is part of a site (it names its app's manifest) starts the site's service
    // worker, which keeps the site for playing offline. The browser looks for a new version of it
    // at every start, past its HTTP cache, however long the host lets files be cached.
    if (navigator.serviceWorker && document.querySelector('link[rel="manifest"]'))
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function() {});
  },

  // Asks for a screen wake lock if the game wants one, the page is visible and none is held: once
  // the next frame is out, as asking can hold an engine up for a frame or more, which a tap's
  // answer must not wait for. An input shortly before still counts as the player's, which some
  // engines want.
  $AskAwake: function() {
    const page = Module.page;
    if (!page.awake || page.lock || page.asking || document.visibilityState != 'visible' ||
        !navigator.wakeLock)
      return;
    page.asking = true;
    requestAnimationFrame(function() { setTimeout(function() {
      if (!page.awake) {
        page.asking = false;
        return;
      }
      navigator.wakeLock.request('screen').then(function(lock) {
        page.asking = false;
        if (!page.awake) return lock.release();
        page.lock = lock;
        lock.addEventListener('release', function() {
          if (page.lock === lock) page.lock = null;
        });
      }, function() { page.asking = false; });
    }); });
  },
});
