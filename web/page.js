// The page's side of the game (included ahead of the compiled program):
// the data folder kept in the browser's storage, sound on the first touch,
// and figures for the browser test.

// The developer log (the program's standard error) is for developers: the
// console shows it at the debug level, so that warnings and errors there
// mean something.
Module['printErr'] = function (text) { console.debug(text); };

// The preference store and saved files live in /data, copied from the
// browser's storage before the program starts and back after each save.
Module['arguments'] = ['--data-dir', '/data'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('chess-storage');
  FS.syncfs(true, function (err) {
    // Unreadable storage starts an empty data folder: the store then falls
    // back to its defaults, as on a desktop with a fresh data folder.
    if (err) console.warn('chess: the saved data cannot be read: ' + err);
    removeRunDependency('chess-storage');
  });
});

// Called by the program after each completed write; a copy asked for while
// one runs follows it.
Module['chessSaveStorage'] = (function () {
  var running = false, again = false;
  function copy() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('chess: the data cannot be saved: ' + err);
      else Module['chessSaves'] = (Module['chessSaves'] || 0) + 1;
      if (again) { again = false; copy(); }
    });
  }
  return copy;
})();

// Browsers start sound only in answer to a gesture; touchend and pointerup
// count as one where touchstart does not.
// (This file also runs in the worker threads, which have no window.)
if (typeof window !== 'undefined') {
  ['touchend', 'pointerup', 'keydown'].forEach(function (name) {
    window.addEventListener(name, function () {
      var audio = Module['SDL2'] && Module['SDL2'].audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, true);
  });
}

// A hidden page gets no frames: the game is told at once, and saves.
if (typeof document !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module['calledRun']) Module['_chess_to_background']();
  });
}

// Frames shown so far, and when the first one was (ms since the page began).
Module['onGameFrame'] = function () {
  if (!Module['chessFrames']) {
    Module['chessFirstFrameMs'] = performance.now();
    Module['setStatus']('');
  }
  Module['chessFrames'] = (Module['chessFrames'] || 0) + 1;
};
