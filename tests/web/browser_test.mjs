// The page in a real browser, in a phone-sized viewport with touch.
//  - Sideways: it loads from the local server, shows the logo, then Play; a tap on Play reaches
//    the room; a tapped item reaches the strip and drags from it under the finger and goes home
//    when let go on bare wall; hidden (another tab in front) the clock stands still and the
//    sound is off; the pause button opens the pause window, whose Save this session downloads
//    the run as a walkthrough script and whose Walkthrough link opens in a new tab with no hold
//    on the game's page; the browser's Back closes the pause window, then opens the exit
//    warning, whose Quit leaves the page for the one before.
//  - Upright: the page asks to turn the phone and holds the game under its overlay (the clock
//    stands still, the sound is off); turned sideways the overlay goes and play goes on.
//  - Installed and offline: the manifest parses and names icons that are there; with the
//    service worker in control a reload with the network off (the worker's too) reaches the
//    logo and Play; a beforeunload that leads nowhere leaves the game running;
//    reloads add no history entries; Back from a close-up closes it; Back twice from the room
//    leaves the page.
//  - A new build: a changed file makes a new service worker, whose cache replaces the old
//    one's whole; with the network off the page plays from it.
// What must be on screen is checked against the engine's own frames of the same moments (the
// Node build's --screenshot), cell by cell of a coarse grid, so that the test follows the art
// wherever it goes.
//
//   tests/web/run.sh browser_test.mjs BUILD_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  VIEWPORTS, agreement, change, click, drag, engineFrame, fail, launchBrowser, measure, measureFile, measureFileRect, objectCentre,
  openPage, root,
  sleep, startServer, tap, waitFor,
} from './page_driver.mjs';

const build = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const pageDir = path.join(build, 'page');

// The engine's frames of the same moments, drawn by the same program under Node.
function referenceFrames(dir) {
  return {
    logo: engineFrame(build, dir, 'logo', ['--scene', '0', '--frames', '30']),
    play: engineFrame(build, dir, 'play', ['--scene', '0', '--frames', '720']),
    room: engineFrame(build, dir, 'room', ['--scene', '1', '--frames', '60']),
  };
}

const at = {
  play: objectCentre('logo.json', 'Play'),
  jar: objectCentre('room.json', 'Water_Bowl'),
  slot: objectCentre('room.json', 'slot_1'),
  pause: objectCentre('room.json', 'pause'),
  panel: objectCentre('room.json', 'Pause_Window_Panel'),
  quit: objectCentre('room.json', 'Exit_Yes'),
  clock: objectCentre('room.json', 'Time_Text'),
  walkthrough: objectCentre('room.json', 'Walkthrough_Button'),
  board: objectCentre('room.json', 'Wood_Board_Clue_View'),
  save: objectCentre('room.json', 'Save_Session_Button'),
};
// The page the game's page is opened from, and leaves back to.
const BEFORE = 'data:text/html,<title>before</title>';
const wall = [1300, 330];  // bare stone on the first wall: a drop there takes nowhere
const square = ([x, y], side) => [x - side / 2, y - side / 2, side, side];
const rects = {
  play: square(at.play, 120), slot: square(at.slot, 90), wall: square(wall, 90), panel: square(at.panel, 300),
  clock: [at.clock[0] - 150, at.clock[1] - 35, 300, 70],
  closeUp: square([960, 540], 400),
};

// The page as the browser shows it when another tab or app is in front, or back in front.
async function setHidden(p, hidden) {
  await p.page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
const audioState = (p) => p.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');

async function playThrough(browser, url, name, refs) {
  const viewport = VIEWPORTS[name];
  const p = await openPage(browser, url, viewport, { before: BEFORE });
  const step = (what) => console.log(`${name}: ${what}`);
  try {
    const isolated = await p.page.evaluate(() => self.crossOriginIsolated);
    if (!isolated) fail('the page is not cross-origin isolated: the server sent no COOP/COEP headers');

    await waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));
    const logoRef = await measureFile(p, refs.logo), playRef = await measureFile(p, refs.play);
    await waitFor('the logo', 30000, async () => agreement(await measure(p), logoRef) >= 0.7);
    step('the logo is up');
    const scroll = await p.page.evaluate(() => {
      const e = document.scrollingElement;
      return { h: e.scrollHeight > innerHeight, w: e.scrollWidth > innerWidth };
    });
    if (scroll.h || scroll.w) fail(`the page scrolls (${JSON.stringify(scroll)})`);

    const playRect = await measureFileRect(p, refs.play, rects.play);
    await waitFor('Play to show', 40000, async () => change((await measure(p, { rects })).rects.play, playRect) < 60);
    step('Play is up');
    await tap(p, at.play);
    const roomRef = await measureFile(p, refs.room);
    let last = 0;
    await waitFor('the room after Play', 60000, async () => (last = agreement(await measure(p), roomRef)) >= 0.7)
      .catch((e) => fail(`${e.message} (the screen agreed with the room's frame in ${Math.round(last * 100)}% of cells)`));
    step('in the room');
    const notPlay = agreement(await measure(p), playRef);
    if (notPlay > 0.7) fail('the room looks like the logo screen');

    // The jar to the strip.
    const empty = (await measure(p, { rects })).rects.slot;
    await tap(p, at.jar);
    const holding = await waitFor('the jar in the strip', 10000, async () => {
      const r = (await measure(p, { rects })).rects.slot;
      return change(r, empty) > 40 ? r : null;
    });
    step('the jar is in the strip');

    // Dragged with a finger, the icon leaves the slot and follows; let go on bare wall it goes home.
    await sleep(3000);  // the pickup notice fades off the wall meanwhile
    const before = (await measure(p, { rects })).rects;
    const during = await drag(p, at.slot, wall, async () => (await measure(p, { rects })).rects);
    if (change(during.wall, before.wall) < 40)
      fail(`nothing followed the finger onto the wall (it changed by ${Math.round(change(during.wall, before.wall))})`);
    if (change(during.slot, holding) < 40) fail('the dragged icon never left its slot');
    await waitFor('the jar back in its slot', 5000, async () => {
      const r = (await measure(p, { rects })).rects;
      return change(r.slot, holding) < 25 && change(r.wall, before.wall) < 25;
    });
    step('dragged from the strip with touch; it went home');

    // Hidden, the game stands still and is silent; in front again, it goes on.
    await setHidden(p, true);
    await sleep(500);
    const away = (await measure(p, { rects })).rects.clock;
    await sleep(2500);
    if (change((await measure(p, { rects })).rects.clock, away) > 1) fail('the clock ran on while the page was hidden');
    if ((await audioState(p)) !== 'suspended') fail(`the sound went on while the page was hidden (${await audioState(p)})`);
    await setHidden(p, false);
    let moved = 0;
    await waitFor('the clock to go on in front again', 5000, async () => (moved = change((await measure(p, { rects })).rects.clock, away)) > 8)
      .catch((e) => fail(`${e.message} (its digits changed by ${moved.toFixed(1)})`));
    await waitFor('the sound back in front again', 5000, async () => (await audioState(p)) === 'running');
    step('hidden, the clock stood still and the sound was off; both came back');

    // The pause window.
    // Touch and the mouse drive the same pointer: the landscape run clicks this one.
    const unpaused = (await measure(p, { rects })).rects.panel;
    await (name === 'landscape' ? click : tap)(p, at.pause);
    await waitFor('the pause window', 10000, async () => change((await measure(p, { rects })).rects.panel, unpaused) > 40);
    step(`the pause window is open (${name === 'landscape' ? 'a mouse click' : 'a tap'})`);

    // Save this session hands the player the run so far as a walkthrough script, a download.
    await tap(p, at.save);
    const saved = await waitFor('the saved session', 10000, () => p.page.evaluate(async () => {
      const d = window.escapeRoomDownloads[0];
      return d ? { name: d.name, text: await d.text } : null;
    }));
    if (!/^escape-room-session-\d{8}-\d{6}\.txt$/.test(saved.name)) fail(`the session was offered as ${saved.name}`);
    if (!/\n# scene: \d+\n/.test(saved.text) || !/\ndown [\d.]+,[\d.]+\n/.test(saved.text))
      fail(`the saved session is no walkthrough of this run:\n${saved.text.slice(0, 400)}`);
    step(`Save this session downloaded ${saved.name}`);

    // Its Walkthrough button's link opens in a new tab that has no hold on the game's page.
    const seen = [];
    const watch = (t) => { if (t.type() === 'page') seen.push(t); };
    browser.on('targetcreated', watch);
    await tap(p, at.walkthrough);
    const tab = await waitFor('the walkthrough link in a new tab', 10000, () => seen.find((t) => t.url().startsWith('https://')));
    browser.off('targetcreated', watch);
    const calls = await p.page.evaluate(() => window.escapeRoomOpened);
    const call = calls.find((c) => c[0] === tab.url());
    if (!call || call[1] !== '_blank' || !/(^|,)\s*noopener\s*(,|$)/.test(call[2] || ''))
      fail(`the link was not opened as window.open(url, '_blank', 'noopener'): ${JSON.stringify(calls)}`);
    const tabPage = await tab.page();
    if (tabPage) await tabPage.close();
    await p.page.bringToFront();
    step(`the walkthrough link opened ${tab.url()} in a new tab, without a handle on the game`);

    // The browser's Back is the game's: it closes the pause window, then, with nothing open,
    // opens the exit warning. The page stays: only its own history entry goes and comes back.
    await p.page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFor('Back to close the pause window', 10000, async () => change((await measure(p, { rects })).rects.panel, unpaused) < 25);
    await p.page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFor('the exit warning after Back', 10000, async () => change((await measure(p, { rects })).rects.panel, unpaused) > 40);
    if (!p.page.url().startsWith(url)) fail(`Back left the page for ${p.page.url()}`);
    step('Back closed the pause window, then opened the exit warning');
    // Quit leaves the page, as Back leaves an app: for the page before it in the history.
    const errors = p.log.filter((l) => l.startsWith('pageerror') || l.startsWith('error'));
    await tap(p, at.quit);
    await waitFor('Quit to leave the page', 10000, () => p.page.url() === BEFORE);
    step('Quit left the page for the one before it');
    if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
  } catch (e) {
    const shot = path.join(os.tmpdir(), `escape-room-web-${name}-failure.png`);
    await p.page.screenshot({ path: shot }).catch(() => {});
    console.error(`${name}: the page's last lines:\n  ${p.log.slice(-25).join('\n  ')}\n${name}: screenshot ${shot}`);
    throw e;
  } finally {
    await p.page.close();
  }
}

const turnShown = (p) => p.page.evaluate(() => {
  const turn = document.getElementById('turn');
  if (turn.hidden) return false;
  const e = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
  return !!e && turn.contains(e);
});

// Held upright, a phone is asked to turn (the page's overlay) and the game is held under it:
// the clock stands still and the sound is off. Turned sideways the overlay goes and play goes
// on. The game is reached sideways, as a player would after turning the phone.
async function turnedUpright(browser, url, refs) {
  const step = (what) => console.log(`upright: ${what}`);
  const p = await openPage(browser, url, VIEWPORTS.portrait);
  const turnTo = async (name) => {
    p.viewport = VIEWPORTS[name];
    await p.page.setViewport(p.viewport);
  };
  try {
    await waitFor('the turn-the-phone overlay at the start', 10000, () => turnShown(p));
    step('the page asks to turn the phone');
    await turnTo('landscape');
    await waitFor('the overlay to go sideways', 5000, async () => !(await turnShown(p)));
    await waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));
    const playRect = await measureFileRect(p, refs.play, rects.play);
    await waitFor('Play to show', 40000, async () => change((await measure(p, { rects })).rects.play, playRect) < 60);
    await tap(p, at.play);
    const roomRef = await measureFile(p, refs.room);
    await waitFor('the room after Play', 60000, async () => agreement(await measure(p), roomRef) >= 0.7);
    step('sideways, the overlay went and Play reached the room');

    await turnTo('portrait');
    await waitFor('the overlay upright', 5000, () => turnShown(p));
    // A look under the overlay (the game is held by the page's state, not by what covers it).
    await p.page.evaluate(() => { document.getElementById('turn').style.opacity = '0'; });
    await sleep(500);
    const held = (await measure(p, { rects })).rects.clock;
    await sleep(2500);
    if (change((await measure(p, { rects })).rects.clock, held) > 1) fail('the clock ran on under the overlay');
    if ((await audioState(p)) !== 'suspended') fail(`the sound went on under the overlay (${await audioState(p)})`);
    await p.page.evaluate(() => { document.getElementById('turn').style.opacity = ''; });
    step('upright again: the overlay is up, the clock stood still and the sound was off');

    await turnTo('landscape');
    await waitFor('the overlay to go', 5000, async () => !(await turnShown(p)));
    const before = (await measure(p, { rects })).rects.clock;
    await waitFor('the clock to go on sideways', 5000, async () => change((await measure(p, { rects })).rects.clock, before) > 8);
    step('sideways again: the overlay went and the clock goes on');
  } catch (e) {
    const shot = path.join(os.tmpdir(), 'escape-room-web-upright-failure.png');
    await p.page.screenshot({ path: shot }).catch(() => {});
    console.error(`upright: the page's last lines:\n  ${p.log.slice(-25).join('\n  ')}\nupright: screenshot ${shot}`);
    throw e;
  } finally {
    await p.page.close();
  }
}

// The network off for the page and for its service worker, whose own fetches the page's
// emulation does not reach: with both off, every file must come from the worker's cache.
// Resolves to the function that turns it on again.
async function networkOff(browser, p) {
  const conditions = (offline) => ({ offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const origin = new URL(p.page.url()).origin + '/';
  const workers = [];
  for (const t of browser.targets().filter((t) => t.type() === 'service_worker' && t.url().startsWith(origin))) {
    // A worker that a newer one replaced may be gone by now.
    const session = await t.createCDPSession().catch(() => null);
    if (!session) continue;
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', conditions(true));
    workers.push(session);
  }
  if (!workers.length) fail(`no service worker of ${origin} to take off the network`);
  await p.page.setOfflineMode(true);
  return async () => {
    await p.page.setOfflineMode(false);
    for (const session of workers) {
      await session.send('Network.emulateNetworkConditions', conditions(false)).catch(() => {});
      await session.detach().catch(() => {});
    }
  };
}

// Installable and offline: the manifest parses and names icons that are there; with the
// service worker in control, a reload with the network off reaches the logo and Play; and
// reloads add no history entries.
async function installedAndOffline(browser, url, refs) {
  const step = (what) => console.log(`offline: ${what}`);
  const p = await openPage(browser, url, VIEWPORTS.landscape, { before: BEFORE });
  try {
    const manifest = await p.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      if (!link) return { error: 'no <link rel="manifest">' };
      const text = await (await fetch(link.href)).text();
      let m;
      try {
        m = JSON.parse(text);
      } catch (e) {
        return { error: 'the manifest is not JSON: ' + e.message };
      }
      const icons = [];
      for (const icon of m.icons || []) {
        const r = await fetch(new URL(icon.src, link.href));
        const img = new Image();
        img.src = URL.createObjectURL(await r.blob());
        const ok = r.ok && (await img.decode().then(() => true, () => false));
        icons.push({ sizes: icon.sizes, type: r.headers.get('Content-Type'), ok, size: `${img.naturalWidth}x${img.naturalHeight}` });
      }
      return { m, icons };
    });
    if (manifest.error) fail(manifest.error);
    const { m, icons } = manifest;
    if (!m.name || m.display !== 'fullscreen' || m.orientation !== 'landscape')
      fail(`the manifest lacks a name, display fullscreen or orientation landscape: ${JSON.stringify(m)}`);
    if (!icons.length || !icons.some((i) => i.sizes === '512x512'))
      fail(`the manifest names no 512x512 icon: ${JSON.stringify(icons)}`);
    const bad = icons.filter((i) => !i.ok || i.type !== 'image/png' || i.size !== i.sizes);
    if (bad.length) fail(`icons missing or not as named: ${JSON.stringify(bad)}`);
    step(`the manifest parses and names ${icons.map((i) => i.sizes).join(', ')} icons that are there`);

    await waitFor('the service worker in control', 60000, () => p.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller;
    }));
    const logoRef = await measureFile(p, refs.logo);
    const playRect = await measureFileRect(p, refs.play, rects.play);
    await waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));

    // The page's beforeunload is the browser's, not the player's: one that leads nowhere (a
    // leave called off) leaves the game running and the page where it is. Taken for a quit,
    // it sent the page back in its history, which also cancelled any reload under way.
    await p.page.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    await sleep(1000);
    const still = await p.page.evaluate(() => ({
      running: typeof Module === 'object' && Module.running,
      over: window.escapeRoomTiming ? window.escapeRoomTiming.gameOver : 'not the game\'s page',
      url: location.href,
    }));
    if (!still.running || still.over !== null || still.url !== url) fail(`a beforeunload ended the game: ${JSON.stringify(still)}`);
    step('a beforeunload that led nowhere left the game running');

    const networkOn = await networkOff(browser, p);
    try {
      await p.page.reload({ waitUntil: 'load', timeout: 60000 });
      if (p.page.url() !== url) fail(`the reload with the network off landed on ${p.page.url()}`);
      await waitFor('the first frame offline', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));
      await waitFor('the logo offline', 30000, async () => agreement(await measure(p), logoRef) >= 0.7);
      await waitFor('Play offline', 40000, async () => change((await measure(p, { rects })).rects.play, playRect) < 60);
    } finally {
      await networkOn();
    }
    step('with the network off, the service worker\'s too, a reload reached the logo and Play');

    // A tap keeps the page's own history entry (for Back); reloads must not add more.
    await tap(p, [960, 200]);
    await sleep(300);
    const length = await p.page.evaluate(() => history.length);
    for (let i = 0; i < 3; ++i) {
      await p.page.reload({ waitUntil: 'load', timeout: 60000 });
      await waitFor('the first frame after a reload', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));
      await tap(p, [960, 200]);
      await sleep(300);
    }
    const after = await p.page.evaluate(() => history.length);
    if (after !== length) fail(`three reloads took the history from ${length} to ${after} entries`);
    step(`three reloads left the history at ${after} entries`);

    // Back closes what is open on top; with nothing open it asks; asked, it leaves.
    const playRef = await measureFileRect(p, refs.play, rects.play);
    await waitFor('Play', 40000, async () => change((await measure(p, { rects })).rects.play, playRef) < 60);
    await tap(p, at.play);
    const roomRef = await measureFile(p, refs.room);
    await waitFor('the room', 60000, async () => agreement(await measure(p), roomRef) >= 0.7);
    const room = (await measure(p, { rects })).rects.closeUp;
    await tap(p, at.board);
    await waitFor('the close-up', 10000, async () => change((await measure(p, { rects })).rects.closeUp, room) > 40);
    await p.page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFor('Back to close the close-up', 10000, async () => change((await measure(p, { rects })).rects.closeUp, room) < 25);
    step('Back closed the close-up');
    await p.page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFor('the exit warning after Back', 10000, async () => change((await measure(p, { rects })).rects.closeUp, room) > 40);
    if (!p.page.url().startsWith(url)) fail(`the first Back left the page for ${p.page.url()}`);
    await p.page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFor('the second Back to leave the page', 10000, () => p.page.url() === BEFORE);
    step('Back twice from the room: the exit warning, then the page before');
  } catch (e) {
    const shot = path.join(os.tmpdir(), 'escape-room-web-offline-failure.png');
    await p.page.screenshot({ path: shot }).catch(() => {});
    console.error(`offline: the page's last lines:\n  ${p.log.slice(-25).join('\n  ')}\noffline: screenshot ${shot}`);
    throw e;
  } finally {
    await p.page.close();
  }
}

// The page's caches, and the version the served service worker names.
const pageCaches = (p) => p.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('escape-room-')));
const servedVersion = (dir) => /const VERSION = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

// A new build replaces the old one's offline copy, never mixes with it: a copy of the page is
// served and installed, then one of its files changes and the build's offline step runs again
// (a new service worker); after a reload the new build's cache is the only one, and with the
// network off the page plays from it with the changed file.
async function newBuild(browser, dir) {
  const step = (what) => console.log(`new build: ${what}`);
  fs.cpSync(pageDir, dir, { recursive: true, preserveTimestamps: true });
  const server = await startServer(dir);
  const p = await openPage(browser, server.url, VIEWPORTS.landscape);
  const firstFrame = () => waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming && window.escapeRoomTiming.firstFrame));
  try {
    await waitFor('the service worker in control', 60000, () => p.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller;
    }));
    const old = `escape-room-${servedVersion(dir)}`;
    const before = await pageCaches(p);
    if (before.length !== 1 || before[0] !== old) fail(`installed, the caches are ${JSON.stringify(before)}, not ${old}`);

    const marker = `// another build ${Date.now()}`;
    fs.appendFileSync(path.join(dir, 'page.js'), `\n${marker}\n`);
    for (const tool of [['web_offline.mjs', path.join(root, 'backends/web/page/sw.js'), dir], ['compress_web.mjs', dir]])
      execFileSync(process.execPath, [path.join(root, 'tools', tool[0]), ...tool.slice(1)], { stdio: 'inherit' });
    const fresh = `escape-room-${servedVersion(dir)}`;
    if (fresh === old) fail('a changed file left the service worker\'s version as it was');

    await p.page.reload({ waitUntil: 'load', timeout: 60000 });
    await firstFrame();
    await waitFor(`the new build's cache alone (${fresh})`, 60000, async () => {
      const names = await pageCaches(p);
      return names.length === 1 && names[0] === fresh;
    });
    step(`the new build's service worker replaced ${old} with ${fresh}`);

    const networkOn = await networkOff(browser, p);
    try {
      await p.page.reload({ waitUntil: 'load', timeout: 60000 });
      await firstFrame();
      const served = await p.page.evaluate(async () => (await (await fetch('page.js')).text()));
      if (!served.includes(marker)) fail('offline, the page was not the new build\'s');
    } finally {
      await networkOn();
    }
    step('with the network off, the new build played from its own cache');
  } catch (e) {
    const shot = path.join(os.tmpdir(), 'escape-room-web-new-build-failure.png');
    await p.page.screenshot({ path: shot }).catch(() => {});
    console.error(`new build: the page's last lines:\n  ${p.log.slice(-25).join('\n  ')}\nnew build: screenshot ${shot}`);
    throw e;
  } finally {
    await p.page.close();
    server.stop();
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) fail(`${pageDir}/index.html is missing: build the web preset`);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-web-'));
  const refs = referenceFrames(tmp);
  const server = await startServer(pageDir);
  const browser = await launchBrowser();
  try {
    await playThrough(browser, server.url, 'landscape', refs);
    await turnedUpright(browser, server.url, refs);
    await installedAndOffline(browser, server.url, refs);
    await newBuild(browser, path.join(tmp, 'page'));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log('browser test: passed sideways, upright, offline and a new build');
}

main().catch((e) => {
  console.error(`browser test: FAILED: ${e.expected ? e.message : e.stack}`);
  process.exit(1);
});
