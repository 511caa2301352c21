// The page's side of the game (included ahead of the compiled program):
// the data folder kept in the browser's storage, sound on the first touch,
// and figures for the browser test.

// The developer log (the program's standard error) is for developers: the
// console shows it at the debug level, so that warnings and errors there
// mean something.
Module['printErr'] = function (text) { console.debug(text); };

// The program, compiled while this script loaded (shell.html starts it).
if (Module['chessProgram']) {
  Module['instantiateWasm'] = function (imports, receive) {
    Module['chessProgram'].then(function (program) {
      return WebAssembly.instantiate(program, imports).then(function (instance) { receive(instance, program); });
    }).catch(function (e) { abort('the program cannot start: ' + e); });
    return {};
  };
}

// The preference store and saved files live in /data, copied from the
// browser's storage before the program starts (read as the page opened,
// on its Worker or by the page itself, web/shell.html, or else by the file
// system while the program is made ready) and back after each save.
Module['arguments'] = ['--data-dir', '/data'];
Module['preInit'] = Module['preInit'] || [];
if (typeof window !== 'undefined') Module['preInit'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('chess-storage');
  function read(err) {
    // Unreadable storage starts an empty data folder: the store then falls
    // back to its defaults, as on a desktop with a fresh data folder.
    if (err) console.warn('chess: the saved data cannot be read: ' + err);
    else Module['chessStored'] = chessDataFiles();
    removeRunDependency('chess-storage');
  }
  Promise.resolve(Module['chessStorage']).then(function (stored) {
    if (!stored || stored.store !== IDBFS.DB_STORE_NAME || (stored.version && stored.version !== IDBFS.DB_VERSION)) {
      if (stored && stored.db) stored.db.close();
      return FS.syncfs(true, read);
    }
    if (stored.db) IDBFS.dbs['/data'] = stored.db;
    var failed = null;
    stored.paths.forEach(function (path, i) {
      if (!failed) IDBFS.storeLocalEntry(path, stored.entries[i], function (err) { failed = err; });
    });
    read(failed);
  });
});

// The page's data (assets/) goes into the file system as soon as it has
// arrived rather than once the program is instantiated: the page is idle
// meanwhile, its program compiled on a Worker (web/shell.html). (Its
// unpacking is the one step the build runs before the program's runtime.)
// Each of its files is made in the in-memory file system holding its part
// of the download, as the file system's own way would leave it, without
// the path looked up again, checked, opened, written and closed for each.
if (typeof window !== 'undefined') Module['preInit'].push(function () {
  var folders = {};
  Module['FS_createDataFile'] = function (path, name, data, canRead, canWrite, canOwn) {
    if (name !== null || !canOwn || !(data instanceof Uint8Array)) return FS.createDataFile.apply(FS, arguments);
    var at = path.lastIndexOf('/');
    var folder = path.slice(0, at) || '/';
    var parent = folders[folder] || (folders[folder] = FS.lookupPath(folder).node);
    var node = MEMFS.createNode(parent, path.slice(at + 1), FS.getMode(canRead, canWrite) | 32768 /* a file */, 0);
    node.contents = data;
    node.usedBytes = data.length;
    return node;
  };
  var early = Module['preRun'] || [];
  Module['preRun'] = [];
  early.forEach(function (step) { step(); });
});

// When each file of /data was last changed (by path), and when that was read.
function chessDataFiles() {
  var files = { times: {}, at: Date.now() };
  IDBFS.getLocalSet(FS.lookupPath('/data').node.mount, function (err, local) {
    if (err) throw err;
    for (var path in local.entries) files.times[path] = local.entries[path].timestamp.getTime();
  });
  return files;
}

// Called by the program after each completed write. The files changed
// since the last copy go to the browser's storage in one transaction made
// at the end of the task that wrote them (a save writes its backup, then
// the file) and committed without waiting for the answers to its requests,
// so that a page closed or reloaded right after a save keeps it. Without
// a record of the last copy (the storage was not read, a copy failed) the
// whole folder is compared and copied, one such copy at a time.
Module['chessSaveStorage'] = (function () {
  var asked = false, running = false, again = false;
  function saved() { Module['chessSaves'] = (Module['chessSaves'] || 0) + 1; }
  function failed(err) {
    console.warn('chess: the data cannot be saved: ' + err);
    Module['chessStored'] = null;
  }
  function copyAll() {
    if (running) { again = true; return; }
    running = true;
    var files = chessDataFiles();
    FS.syncfs(false, function (err) {
      running = false;
      if (err) failed(err);
      else { Module['chessStored'] = files; saved(); }
      if (again) { again = false; copyAll(); }
    });
  }
  function copyChanged() {
    asked = false;
    var last = Module['chessStored'], db = IDBFS.dbs['/data'];
    if (!last || !db || running) return copyAll();
    try {
      var files = chessDataFiles();
      // (A file written in the same millisecond as the last reading may
      // have changed after it.)
      var changed = Object.keys(files.times).filter(function (path) {
        return last.times[path] !== files.times[path] || files.times[path] >= last.at;
      });
      var gone = Object.keys(last.times).filter(function (path) { return !(path in files.times); });
      if (!changed.length && !gone.length) return;
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) throw err;
          store.put(entry, path);
        });
      });
      gone.sort().reverse().forEach(function (path) { store.delete(path); });
      transaction.oncomplete = saved;
      transaction.onabort = function () { failed(transaction.error); };
      if (transaction.commit) transaction.commit();
      Module['chessStored'] = files;
    } catch (err) {
      failed(err);
    }
  }
  return function () {
    if (asked) return;
    asked = true;
    queueMicrotask(copyChanged);
  };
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

// A hidden page gets no frames: the game is told at once, and saves (the
// copy to the browser's storage is made as the handler ends). A page
// closed or reloaded is hidden too, but its pagehide may come alone.
if (typeof window !== 'undefined') {
  var inBackground = false;
  var toBackground = function () {
    if (inBackground || !Module['calledRun']) return;
    inBackground = true;
    Module['_chess_to_background']();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') toBackground();
    else inBackground = false;
  });
  window.addEventListener('pagehide', toBackground);
  window.addEventListener('pageshow', function () { inBackground = false; });
}

// When main began (ms since the page began, and a mark in the page's
// timeline), frames shown so far, and when the first one was.
Module['onRuntimeInitialized'] = function () {
  Module['chessMainMs'] = performance.now();
  performance.mark('chess-main');
};
Module['onGameFrame'] = function () {
  if (!Module['chessFrames']) {
    Module['chessFirstFrameMs'] = performance.now();
    Module['chessStatus']('');
    if (Module['chessAfterFirstPicture']) setTimeout(Module['chessAfterFirstPicture']);
  }
  Module['chessFrames'] = (Module['chessFrames'] || 0) + 1;
};
