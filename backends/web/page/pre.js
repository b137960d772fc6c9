// JavaScript run inside the program before main() (--pre-js), in the browser and under Node.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  // The raster cache keeps files between runs. A page's files live in memory and go with the
  // page, so the cache would only hold memory; under Node the home folder it would pick is the
  // runtime's made-up one, on the real disk. Off in both.
  ENV['ESCAPE_ROOM_CACHE_DIR'] = '';
});
