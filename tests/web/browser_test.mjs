// The page in a real browser, in a phone-sized portrait and landscape viewport with touch: it
// loads from the local server, shows the logo, then Play; a tap on Play reaches the room; a
// tapped item reaches the strip and drags from it under the finger and goes home when let go
// on bare wall; hidden (another tab in front) the clock stands still and the sound is off; the
// pause button opens the pause window, whose Walkthrough link opens in a new tab with no hold on
// the game's page; the browser's Back opens the exit
// warning, whose Quit leads to the page's "Thanks for playing" and its Play again to the logo. What must be on screen is checked
// against the engine's own frames of the same moments (the Node build's --screenshot), cell by
// cell of a coarse grid, so that the test follows the art wherever it goes.
//
//   tests/web/run.sh browser_test.mjs BUILD_DIR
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
};
const wall = [1300, 330];  // bare stone on the first wall: a drop there takes nowhere
const square = ([x, y], side) => [x - side / 2, y - side / 2, side, side];
const rects = {
  play: square(at.play, 120), slot: square(at.slot, 90), wall: square(wall, 90), panel: square(at.panel, 300),
  clock: [at.clock[0] - 150, at.clock[1] - 35, 300, 70],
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
  const p = await openPage(browser, url, viewport);
  const step = (what) => console.log(`${name}: ${what}`);
  try {
    const isolated = await p.page.evaluate(() => self.crossOriginIsolated);
    if (!isolated) fail('the page is not cross-origin isolated: the server sent no COOP/COEP headers');

    await waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming.firstFrame));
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

    // The browser's Back is the game's: the exit warning, over the pause window. Its Quit has no
    // desktop to go to: the page thanks the player, and Play again starts afresh.
    const paused = (await measure(p, { rects })).rects.panel;
    await p.page.goBack({ timeout: 5000 }).catch(() => {});  // the page stays; only its own entry goes
    await waitFor('the exit warning after Back', 10000, async () => change((await measure(p, { rects })).rects.panel, paused) > 40);
    if (!p.page.url().startsWith(url)) fail(`Back left the page for ${p.page.url()}`);
    step('Back opened the exit warning');
    await tap(p, at.quit);
    await waitFor('the thanks screen after Quit', 10000, () => p.page.evaluate(() =>
      !document.getElementById('thanks').hidden && window.escapeRoomTiming.gameOver !== null));
    const again = await p.page.$('#play-again');
    const box = await again.boundingBox();
    await p.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await Promise.all([p.page.waitForNavigation({ waitUntil: 'load', timeout: 60000 }),
                       p.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2)]);
    await waitFor('the logo after Play again', 60000, () => p.page.evaluate(() =>
      document.getElementById('thanks').hidden && window.escapeRoomTiming.firstFrame !== null));
    await waitFor('the logo after Play again', 30000, async () => agreement(await measure(p), logoRef) >= 0.7);
    step('Quit thanked the player; Play again started afresh');

    const errors = p.log.filter((l) => l.startsWith('pageerror') || l.startsWith('error'));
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

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) fail(`${pageDir}/index.html is missing: build the web preset`);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-web-'));
  const refs = referenceFrames(tmp);
  const server = await startServer(pageDir);
  const browser = await launchBrowser();
  try {
    for (const name of Object.keys(VIEWPORTS)) await playThrough(browser, server.url, name, refs);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log('browser test: passed in portrait and landscape');
}

main().catch((e) => {
  console.error(`browser test: FAILED: ${e.expected ? e.message : e.stack}`);
  process.exit(1);
});
