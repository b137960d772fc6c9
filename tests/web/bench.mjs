// The page's benchmark (figures, not a test): the download gzip-compressed, and in headless
// chromium on this machine the time from the page's start to its first drawn frame and to Play
// being tappable, and the time the game's animation-frame callback takes in the room.
//
//   tests/web/run.sh bench.mjs [BUILD_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  VIEWPORTS, change, engineFrame, launchBrowser, measure, measureFileRect, objectCentre, root, sleep, startServer, tap,
  waitFor,
} from './page_driver.mjs';

const build = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const pageDir = path.join(build, 'page');

function downloadSize() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const name of fs.readdirSync(pageDir).sort()) {
    const data = fs.readFileSync(path.join(pageDir, name));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += z;
    rows.push(`  ${name.padEnd(24)} ${(data.length / 1e6).toFixed(2).padStart(6)} MB  gzip ${(z / 1e6).toFixed(2).padStart(5)} MB`);
  }
  console.log(`download (every file the page fetches):\n${rows.join('\n')}`);
  console.log(`  total                    ${(raw / 1e6).toFixed(2).padStart(6)} MB  gzip ${(gz / 1e6).toFixed(2).padStart(5)} MB`);
}

const mean = (a) => a.reduce((s, v) => s + v, 0) / a.length;
const pct = (a, q) => [...a].sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(q * a.length))];

async function timings(browser, url, name, playFrame) {
  const viewport = VIEWPORTS[name];
  const page = await browser.newPage();
  // Times each animation-frame callback (the game's frame and its drawing).
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.escapeRoomFrames = [];
    window.requestAnimationFrame = (cb) => raf((t) => {
      const s = performance.now();
      cb(t);
      window.escapeRoomFrames.push(performance.now() - s);
    });
  });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  const p = { page, viewport, log: [] };
  const first = await waitFor('the first frame', 90000, () => page.evaluate(() => window.escapeRoomTiming.firstFrame));
  const play = objectCentre('logo.json', 'Play');
  const rect = { play: [play[0] - 60, play[1] - 60, 120, 120] };
  // Play is drawn: its patch looks as in the engine's own frame with Play up.
  const shown = await measureFileRect(p, playFrame, rect.play);
  await waitFor('Play', 60000, async () => change((await measure(p, { rects: rect })).rects.play, shown) < 60, 100);
  const playAt = await page.evaluate(() => performance.now());
  await tap(p, play);
  await sleep(4000);  // the room loads and settles
  await page.evaluate(() => { window.escapeRoomFrames.length = 0; });
  await sleep(5000);
  const frames = await page.evaluate(() => window.escapeRoomFrames.slice());
  await page.close();
  console.log(`${name} ${viewport.width}x${viewport.height} at ${viewport.deviceScaleFactor}x:`);
  console.log(`  first frame drawn  ${(first / 1000).toFixed(2)} s after the page's start`);
  console.log(`  Play tappable      ${(playAt / 1000).toFixed(2)} s (the logo holds Play back for its first 10 s of game time; seen by screenshots every 0.1 s)`);
  console.log(`  frame in the room  mean ${mean(frames).toFixed(2)} ms, 95th percentile ${pct(frames, 0.95).toFixed(2)} ms, over ${frames.length} frames in 5 s`);
}

async function main() {
  downloadSize();
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-bench-'));
  const playFrame = engineFrame(build, tmp, 'play', ['--scene', '0', '--frames', '720']);
  const server = await startServer(pageDir);
  const browser = await launchBrowser();
  try {
    for (const name of Object.keys(VIEWPORTS)) await timings(browser, server.url, name, playFrame);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
