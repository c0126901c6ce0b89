// The page's side of the game (linked in front of nightpaw.js).
//
// The player's store lives in /data, an IndexedDB-backed folder: loaded before main() starts,
// written back after every frame that committed to the store (the game calls
// Module.nightpawSyncStore) and when the page is hidden. Write-backs never overlap: one asked for
// while another runs follows it.
//
// The command line comes from the page's address: ?seed=7&scene=play is "--seed 7 --scene play"
// (a key without a value is a flag). The store's and the assets' folders are fixed.
(function () {
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  if (typeof location !== 'undefined') {
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (key === 'data-dir' || key === 'assets') return;
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
  }
  Module['arguments'] = args;

  var syncing = false, again = false;
  Module.nightpawStoreSyncs = 0;  // write-backs finished (tests wait for one after a change)
  Module.nightpawStoreError = '';
  Module.nightpawStoreIdle = function () { return !syncing && !again; };
  Module.nightpawSyncStore = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        Module.nightpawStoreError = String(err);
        console.error('STORE: cannot write the store back to the browser storage: ' + err);
      } else {
        Module.nightpawStoreSyncs++;
      }
      if (again) { again = false; Module.nightpawSyncStore(); }
    });
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('nightpaw-store');
    FS.syncfs(true, function (err) {
      if (err) console.error('STORE: cannot read the store from the browser storage: ' + err);
      removeRunDependency('nightpaw-store');
    });
  });

  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['_nightpaw_page_hidden']) Module['_nightpaw_page_hidden']();
    });
    window.addEventListener('pagehide', function () {
      if (Module['_nightpaw_page_hidden']) Module['_nightpaw_page_hidden']();
    });
  }
})();
