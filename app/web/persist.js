// Start-up of halohorns.js, before main(): where the design data is, and (in a browser) the
// save folder on IndexedDB, loaded before the game opens its store.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['HALOHORNS_ASSETS'] = '/assets';
  if (typeof window === 'undefined' || typeof indexedDB === 'undefined') return;
  // The page passes --save <folder>/save.db; the folder is the persistent one.
  var args = Module['arguments'] || [];
  var at = args.indexOf('--save');
  if (at < 0 || at + 1 >= args.length) return;
  var folder = args[at + 1].replace(/\/[^/]*$/, '');
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('hh-save-load');
  FS.syncfs(true, function (error) {
    if (error) console.warn('halohorns: the saved progress could not be read from the browser storage', error);
    removeRunDependency('hh-save-load');
  });
  // One write-back at a time; the game asks again on a later frame while one runs. A write-back
  // that failed is reported once to the game, which writes the folder again a little later.
  var writing = false, failed = false;
  Module['hhSaveWriting'] = function () { return writing; };
  Module['hhTakeSaveFailure'] = function () { var f = failed; failed = false; return f; };
  Module['hhSyncSave'] = function () {
    if (writing) return false;
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        failed = true;
        console.warn('halohorns: the progress could not be written to the browser storage', error);
      }
      Module['hhSavesWritten'] = (Module['hhSavesWritten'] || 0) + 1;
    });
    return true;
  };
});
