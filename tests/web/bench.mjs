// The page's benchmark (figures, not a test), in headless chromium on this machine in both
// phone viewports: the bytes sent for the page (compressed, as tools/serve_web.py sends them),
// the time from the page's start to the logo and to Play being tappable, the workers and the
// tab's memory in the room, the frames presented in 10 s of the idle room, and the CPU seconds
// of the page's processes in 20 s of the idle room beside a blank page's.
//
//   tests/web/run.sh bench.mjs [BUILD_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  VIEWPORTS, change, engineFrame, launchBrowser, measure, measureFileRect, objectCentre, root, sleep, startServer, tap,
  waitFor,
} from './page_driver.mjs';

const build = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const pageDir = path.join(build, 'page');
const mb = (n) => (n / 1e6).toFixed(2).padStart(6) + ' MB';

// What each file weighs on disk and in the copies the build wrote.
function fileSizes() {
  const rows = [];
  for (const name of fs.readdirSync(pageDir).sort()) {
    if (/\.(gz|br)$/.test(name)) continue;
    const size = (suffix) => (fs.existsSync(path.join(pageDir, name + suffix)) ? fs.statSync(path.join(pageDir, name + suffix)).size : NaN);
    rows.push(`  ${name.padEnd(24)} ${mb(size(''))}  gzip ${mb(size('.gz'))}  brotli ${mb(size('.br'))}`);
  }
  console.log(`the page's files:\n${rows.join('\n')}`);
}

// The CPU seconds of the renderer and GPU processes so far (the browser's own process list).
async function cpuSeconds(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((p) => p.type === 'renderer' || p.type === 'GPU').reduce((s, p) => s + p.cpuTime, 0);
}

// The proportional resident memory (Linux's PSS) of the page's renderer process, which holds
// the page and its workers (the largest renderer), and of the GPU process, in bytes.
async function memory(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const pss = (pid) => {
    try {
      return Number(/Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]) * 1024;
    } catch {
      return 0;
    }
  };
  const of = (type) => processInfo.filter((p) => p.type === type).map((p) => pss(p.id));
  return { tab: Math.max(0, ...of('renderer')), gpu: of('GPU').reduce((a, b) => a + b, 0) };
}

async function idleCpu(browser, seconds) {
  const before = await cpuSeconds(browser);
  await sleep(seconds * 1000);
  return (await cpuSeconds(browser)) - before;
}

async function blankPage(browser) {
  const page = await browser.newPage();
  await page.goto('about:blank');
  const cpu = await idleCpu(browser, 20);
  await page.close();
  return { cpu };
}

async function run(browser, url, name, playFrame, blank) {
  const viewport = VIEWPORTS[name];
  const page = await browser.newPage();
  // Counts the animation frames the page asks for.
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.escapeRoomTurns = 0;
    window.requestAnimationFrame = (cb) => raf((t) => { ++window.escapeRoomTurns; cb(t); });
  });
  const client = await page.target().createCDPSession();
  await client.send('Network.enable');
  // Every byte from the server: neither the HTTP cache nor the offline copy of a run before.
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  await client.send('Network.setBypassServiceWorker', { bypass: true });
  let sent = 0;
  const encodings = new Set();
  client.on('Network.loadingFinished', (e) => { sent += e.encodedDataLength; });
  client.on('Network.responseReceived', (e) => {
    const h = e.response.headers;
    encodings.add(h['content-encoding'] || h['Content-Encoding'] || 'none');
  });
  // Landscape, so that the game runs in the phone viewport whichever run this is; the portrait
  // run turns the phone upright once in the room (the page then holds the game).
  await page.setViewport(VIEWPORTS.landscape);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  const p = { page, viewport: VIEWPORTS.landscape, log: [] };
  const first = await waitFor('the logo', 90000, () => page.evaluate(() => window.escapeRoomTiming.firstFrame));
  const play = objectCentre('logo.json', 'Play');
  const rect = { play: [play[0] - 60, play[1] - 60, 120, 120] };
  const shown = await measureFileRect(p, playFrame, rect.play);
  await waitFor('Play', 60000, async () => change((await measure(p, { rects: rect })).rects.play, shown) < 60, 100);
  const playAt = await page.evaluate(() => performance.now());
  const sentToPlay = sent;
  await tap(p, play);
  await sleep(6000);  // the room loads and settles
  if (name === 'portrait') await page.setViewport(viewport);
  await sleep(1000);
  const workers = page.workers().length;
  // The benchmark's own screenshots are measured inside the page: their garbage goes first.
  await client.send('HeapProfiler.collectGarbage');
  await sleep(1000);
  const mem = await memory(browser);
  const heap = await page.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : Module.HEAP8.length));
  const counts = () => page.evaluate(() => [Module.presentedFrames || 0, window.escapeRoomTurns]);
  const tenSeconds = async () => {
    const [f0, t0] = await counts();
    await sleep(10000);
    const [f1, t1] = await counts();
    return { frames: f1 - f0, turns: t1 - t0 };
  };
  const idle = await tenSeconds();
  const cpu = await idleCpu(browser, 20);
  let paused = null;
  if (name === 'landscape') {
    await tap(p, objectCentre('room.json', 'pause'));
    await sleep(2000);
    paused = await tenSeconds();
    paused.cpu = await idleCpu(browser, 20);
  }
  await page.close();
  console.log(`${name} ${viewport.width}x${viewport.height} at ${viewport.deviceScaleFactor}x${name === 'portrait' ? ' (turned upright in the room: the game held)' : ''}:`);
  console.log(`  sent to Play            ${mb(sentToPlay)} (${[...encodings].join(', ')})`);
  console.log(`  the logo drawn          ${(first / 1000).toFixed(2)} s after the page's start`);
  console.log(`  Play tappable           ${(playAt / 1000).toFixed(2)} s (the logo holds Play back for its first 10 s of game time)`);
  console.log(`  workers in the room     ${workers}`);
  console.log(`  tab's memory            ${mb(mem.tab)} (its renderer process's PSS, workers included, with this run's screenshot measures); wasm heap ${mb(heap)}; the GPU process ${mb(mem.gpu)}`);
  console.log(`  idle room, 10 s         ${idle.frames} frames presented, ${idle.turns} animation frames asked for`);
  console.log(`  CPU, 20 s idle          ${cpu.toFixed(2)} s (renderer and GPU processes; a blank page's ${blank.cpu.toFixed(2)} s)`);
  if (paused) {
    console.log(`  paused room, 10 s       ${paused.frames} frames presented, ${paused.turns} animation frames asked for`);
    console.log(`  CPU, 20 s paused        ${paused.cpu.toFixed(2)} s`);
  }
}

// The tab's memory as a player's tab holds it: a page of its own that no screenshot is measured
// in (the other runs decode theirs inside the page), played to the room by the clock alone.
async function tabMemory(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORTS.landscape);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await waitFor('the logo', 90000, () => page.evaluate(() => window.escapeRoomTiming.firstFrame));
  await sleep(13000);  // Play shows ten seconds of game time in
  await tap({ page, viewport: VIEWPORTS.landscape }, objectCentre('logo.json', 'Play'));
  await sleep(8000);
  const mem = await memory(browser);
  await page.close();
  return mem;
}

async function main() {
  fileSizes();
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-room-bench-'));
  const playFrame = engineFrame(build, tmp, 'play', ['--scene', '0', '--frames', '720']);
  const server = await startServer(pageDir);
  const browser = await launchBrowser();
  try {
    const blank = await blankPage(browser);
    const tab = await tabMemory(browser, server.url);
    console.log(`the tab's memory in the room, no screenshot measured in it: ${mb(tab.tab)} (its renderer process's PSS, workers included); the GPU process ${mb(tab.gpu)}`);
    for (const name of ['landscape', 'portrait']) await run(browser, server.url, name, playFrame, blank);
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
