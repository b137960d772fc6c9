// JavaScript the WebAssembly build links (--js-library).
mergeInto(LibraryManager.library, {
  // Emscripten's helpers that SDL2's own JavaScript calls but does not ask the linker for.
  escape_room_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  escape_room_sdl_needs: function() {},

  // The cores the game's threads are sized by. A browser cannot start a new worker while its
  // main thread waits, so every thread must come from the pool made at start-up
  // (PTHREAD_POOL_SIZE, backends/web/targets.cmake); with two cores the threads at work at once
  // are four at most: a loading scene's worker and the raster worker, each with one strip.
  emscripten_num_logical_cores: function() {
    var cores = 1;
    if (typeof process === 'object' && typeof require === 'function') cores = require('os').cpus().length;
    else if (typeof navigator === 'object') cores = navigator['hardwareConcurrency'] || 1;
    return Math.max(1, Math.min(2, cores));
  },
});
