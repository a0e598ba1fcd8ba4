// The game's data folder in a page (engine/backend/host_storage_web.cpp), put before the game's
// own script: kept in the browser's IndexedDB through Emscripten's IDBFS, loaded before main()
// reads it, and stored again after every change. One tab of the game owns it, through a lock of
// the browser's held while that tab lives; another tab reads it and plays without saving, as a
// second copy of the desktop game does.
//
//   Module['dataFolder']['owned']     whether this tab may change the folder
//   Module['dataFolder']['store']()   stores the folder as it is now, in the background
//   Module['dataFolder']['stored']()  a promise of whether every change so far has been stored
//
// Names are quoted: the page reads them, and the compiler may rename the others.
(function () {
  'use strict';

  // The game's default data folder, $HOME/.local/share/slidepuzzle, under Emscripten's home
  // folder.
  var folder = '/home/web_user/.local/share/slidepuzzle';
  var lockName = 'slidepuzzle-data-folder';
  // How long a tab waits for a lock another tab holds: the page before a reload lets its lock go a
  // moment after the new one asks for it.
  var lockWaitMilliseconds = 1500;

  var loaded = false;
  var storing = false;
  var storeAgain = false;
  var lastStoreFailed = false;
  var waiting = [];

  var dataFolder = {};
  dataFolder['owned'] = true;
  dataFolder['store'] = store;
  dataFolder['stored'] = stored;
  Module['dataFolder'] = dataFolder;

  function store() {
    if (!loaded || !dataFolder['owned']) {
      return;
    }
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      lastStoreFailed = !!error;
      if (error) {
        console.error('slidepuzzle: could not store the saves in the browser: ' + error);
      }
      if (storeAgain) {
        storeAgain = false;
        store();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(!lastStoreFailed); });
    });
  }

  function stored() {
    if (!storing) {
      return Promise.resolve(!lastStoreFailed);
    }
    return new Promise(function (resolve) { waiting.push(resolve); });
  }

  // Resolves with whether this tab owns the folder.
  function claim() {
    var locks = navigator['locks'];
    if (!locks) {
      // Only pages served over https or from this machine have the browser's locks.
      console.warn('slidepuzzle: this page cannot tell other tabs of the game: open it in one tab only');
      return Promise.resolve(true);
    }
    return new Promise(function (resolve) {
      var controller = new AbortController();
      var timer = setTimeout(function () { controller.abort(); }, lockWaitMilliseconds);
      locks['request'](lockName, { 'signal': controller.signal }, function () {
        clearTimeout(timer);
        resolve(true);
        // Held until the page goes.
        return new Promise(function () {});
      })['catch'](function (error) {
        clearTimeout(timer);
        if (error && error.name === 'AbortError') {
          resolve(false);
        } else {
          console.warn('slidepuzzle: cannot ask the browser for the saves\' lock (' + error + '): open the game in one tab only');
          resolve(true);
        }
      });
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    addRunDependency('data folder');
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    claim().then(function (owned) {
      dataFolder['owned'] = owned;
      FS.syncfs(true, function (error) {
        if (error) {
          // Storing now would replace the saves that could not be read with none.
          console.error('slidepuzzle: could not read the saves from the browser (' + error + '): this visit keeps none');
        } else {
          loaded = true;
        }
        removeRunDependency('data folder');
      });
    });
  });
})();
