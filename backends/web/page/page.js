// The page around the game: loading progress, the first tap that lets the browser play sound,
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

  function showProgress(fraction) {
    const pc = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = pc + '%';
    progress.setAttribute('aria-valuenow', String(pc));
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
      if (m && Number(m[2]) > 0) showProgress(Number(m[1]) / Number(m[2]));
    },
    onRuntimeInitialized: function () {
      showProgress(1);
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
