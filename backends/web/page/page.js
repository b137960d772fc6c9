// The page around the game: loading progress (the program's bytes and the assets'), the first tap that lets the browser play sound,
// the history's Back and the page's visibility passed to the game, the game's own fonts for the
// page's text, and the "Thanks for playing" screen that the game's Quit leads to.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#progress > div');
  const progress = document.getElementById('progress');
  const thanks = document.getElementById('thanks');
  const failed = document.getElementById('failed');
  const canvas = document.getElementById('canvas');
  // Load-time figures for the benchmark (tests/web/bench.mjs reads them).
  const timing = { firstFrame: null, gameOver: null };
  window.escapeRoomTiming = timing;

  // The two downloads, the program and the packed assets, make one bar.
  const loads = { wasm: { done: 0, total: 0 }, data: { done: 0, total: 0 } };
  function showProgress() {
    const done = loads.wasm.done + loads.data.done, total = loads.wasm.total + loads.data.total;
    const pc = total > 0 ? Math.max(0, Math.min(100, Math.round((100 * done) / total))) : 0;
    bar.style.width = pc + '%';
    progress.setAttribute('aria-valuenow', String(pc));
  }

  // The program, fetched here rather than by the runtime, to count its bytes as they come.
  async function fetchCounted(url, load) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    load.total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !load.total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      load.done += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(load.done);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // A browser plays sound only after a gesture: the first tap, click or key resumes it.
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && document.visibilityState === 'visible') ctx.resume();
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });

  // Hidden, the browser stops the animation frames, so the game's time stands still; its sound
  // goes silent with it and comes back where it was.
  document.addEventListener('visibilitychange', function () {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.visibilityState === 'hidden') ctx.suspend();
    else resumeAudio();
  });

  // The history's Back is the game's Back: one entry of our own is kept on top of the page's,
  // and each Back that takes it off puts it on again and tells the game.
  let guarding = false;
  function guardHistory() {
    if (guarding) return;
    guarding = true;
    history.pushState({ escapeRoom: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarding || !Module.running) return;
    history.pushState({ escapeRoom: true }, '');
    Module._escape_room_back();
  });

  // The game's fonts, from its own packed assets: no second download.
  function adoptGameFonts() {
    try {
      for (const name of FS.readdir('/assets/fonts')) {
        if (!/\.(ttf|otf)$/i.test(name)) continue;
        const family = /bold/i.test(name) ? 'Game Bold' : 'Game';
        const face = new FontFace(family, FS.readFile('/assets/fonts/' + name));
        face.load().then(function (f) { document.fonts.add(f); }, function () {});
      }
    } catch (e) {
      console.warn('page: the game fonts could not be read:', e);
    }
  }

  document.getElementById('play-again').addEventListener('click', function () {
    location.reload();
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    running: false,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The packed assets report "Downloading data... (done/total)" as they arrive.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        loads.data.done = Number(m[1]);
        loads.data.total = Number(m[2]);
        showProgress();
      }
    },
    // The runtime hands over the instantiation; the compiled module goes to the threads too.
    instantiateWasm: function (imports, receive) {
      fetchCounted('escape-room.wasm', loads.wasm)
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (e) { Module.onAbort(e); });
      return {};
    },
    onRuntimeInitialized: function () {
      loads.wasm.done = loads.wasm.total;
      loads.data.done = loads.data.total;
      showProgress();
      adoptGameFonts();
      Module.running = true;
      canvas.addEventListener('pointerdown', guardHistory, { passive: true });
      canvas.addEventListener('touchstart', guardHistory, { passive: true });
    },
    onFirstFrame: function () {
      timing.firstFrame = performance.now();
      loading.hidden = true;
      canvas.focus();
    },
    onGameOver: function () {
      timing.gameOver = performance.now();
      Module.running = false;
      thanks.hidden = false;
    },
    onAbort: function (what) {
      loading.hidden = true;
      failed.hidden = false;
      console.error('page: the game stopped:', what);
    },
  };

  if (typeof SharedArrayBuffer === 'undefined') {
    // The game's threads need shared memory, which a browser gives only to a page served
    // cross-origin isolated (tools/serve_web.py sends the headers).
    loading.hidden = true;
    failed.hidden = false;
    document.getElementById('failed-text').textContent =
      'The game needs a browser with shared memory, on a page served cross-origin isolated.';
  }
})();
