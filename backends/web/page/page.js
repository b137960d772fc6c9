// The page around the game: loading progress (the program's bytes and the assets'), the first
// tap that lets the browser play sound and asks for full screen, the history's Back and the
// page's visibility passed to the game, the turn-the-phone overlay that holds the game while a
// phone is upright, waking the resting game on input, the offline copy (sw.js), the game's own
// fonts for the page's text, and leaving the page (or, with nowhere to go back to, the "Thanks
// for playing" screen) when the game ends.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#progress > div');
  const progress = document.getElementById('progress');
  const thanks = document.getElementById('thanks');
  const failed = document.getElementById('failed');
  const canvas = document.getElementById('canvas');
  const turn = document.getElementById('turn');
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
    // A compressed answer's Content-Length counts the bytes sent, not the ones read here: the
    // server names the unpacked size beside it (tools/serve_web.py); without that the bar
    // cannot know the total and waits for the end.
    const encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
    load.total = Number(response.headers.get(encoded ? 'X-Decoded-Length' : 'Content-Length')) || 0;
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
    if (ctx && ctx.state === 'suspended' && document.visibilityState === 'visible' && turn.hidden) ctx.resume();
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });

  // An idle game rests between frames (backends/web/main_loop.h): whatever the player does,
  // and whatever changes the page's size or visibility, wakes it for the next frame.
  function wakeGame() {
    if (!Module.running || !Module.gameResting) return;
    Module.gameResting = false;
    Module._escape_room_wake();
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
                      'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup',
                      'resize', 'focus', 'blur', 'orientationchange'])
    window.addEventListener(type, wakeGame, { capture: true, passive: true });
  document.addEventListener('visibilitychange', wakeGame);

  // Held upright, a phone shows the game as a thin strip: the page covers it and asks for the
  // phone to be turned, and the game is held meanwhile (no frame, no time, no sound), as when
  // the page is hidden. A window on a desktop may be any shape: only a touch screen is asked.
  const touchScreen = () => matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const upright = () => touchScreen() && innerHeight > innerWidth;
  function holdWhileUpright() {
    const held = upright();
    turn.hidden = !held;
    if (Module.running) Module._escape_room_hold(held ? 1 : 0);
    soundFollows();
  }
  window.addEventListener('resize', holdWhileUpright);
  window.addEventListener('orientationchange', holdWhileUpright);

  // Hidden or held, the game's time stands still; its sound goes silent with it and comes back
  // where it was.
  function soundFollows() {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.visibilityState === 'hidden' || upright()) ctx.suspend();
    else resumeAudio();
  }
  document.addEventListener('visibilitychange', soundFollows);

  // On a touch screen the first tap asks for the whole screen and landscape, where the browser
  // allows it (a page installed to the home screen, or one in full screen); a refusal changes
  // nothing.
  let askedForScreen = false;
  function askForScreen() {
    if (askedForScreen || !touchScreen()) return;
    askedForScreen = true;
    const lock = () => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : Promise.reject();
    const full = document.fullscreenEnabled && !document.fullscreenElement
      ? document.documentElement.requestFullscreen({ navigationUI: 'hide' }) : Promise.resolve();
    full.then(lock).catch(function () {});
  }
  window.addEventListener('pointerup', askForScreen, { capture: true, passive: true });

  // This build's files kept for playing offline and for the home screen (sw.js).
  if ('serviceWorker' in navigator && window.isSecureContext)
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('page: no offline copy:', e); });
    });

  // The history's Back is the game's Back: one entry of our own is kept on top of the page's,
  // and each Back that takes it off puts it on again and tells the game. A reload finds itself
  // on that entry already and adds none.
  let guarding = !!(history.state && history.state.escapeRoom);
  function guardHistory() {
    if (guarding) return;
    guarding = true;
    history.pushState({ escapeRoom: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarding || !Module.running) return;
    history.pushState({ escapeRoom: true }, '');
    Module._escape_room_back();
    wakeGame();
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
      holdWhileUpright();
      canvas.addEventListener('pointerdown', guardHistory, { passive: true });
      canvas.addEventListener('touchstart', guardHistory, { passive: true });
    },
    onFirstFrame: function () {
      timing.firstFrame = performance.now();
      loading.hidden = true;
      canvas.focus();
    },
    // The exit warning's Quit, or Back on it: the player leaves, as Back leaves an app. The
    // page goes back past its own history entries to the page before; where there is none
    // (the game opened in a tab of its own) it stays and thanks the player.
    onGameOver: function () {
      timing.gameOver = performance.now();
      Module.running = false;
      thanks.hidden = false;
      history.go(guarding ? -2 : -1);
    },
    onAbort: function (what) {
      loading.hidden = true;
      failed.hidden = false;
      console.error('page: the game stopped:', what);
    },
  };

  holdWhileUpright();

  if (typeof SharedArrayBuffer === 'undefined') {
    // The game's threads need shared memory, which a browser gives only to a page served
    // cross-origin isolated (tools/serve_web.py sends the headers).
    loading.hidden = true;
    failed.hidden = false;
    document.getElementById('failed-text').textContent =
      'The game needs a browser with shared memory, on a page served cross-origin isolated.';
  }
})();
