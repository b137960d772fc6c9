// Drives the game's page in Debian's chromium, headless, for the browser test and the page
// benchmark: the local server, a page in a phone-sized viewport with touch, where the game's
// objects are on screen (from the scene files, through the page's letterbox), taps and drags
// with touch events, and colours measured on screenshots.
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const modules = process.env.ESCAPE_NODE_MODULES;
if (!modules) throw new Error('ESCAPE_NODE_MODULES is not set: run through tests/web/run.sh');
const puppeteer = createRequire(path.join(modules, 'x.js'))('puppeteer-core');

export const CANVAS = { width: 1920, height: 1080 };
export const VIEWPORTS = {
  portrait: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  landscape: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

export function fail(message) {
  const e = new Error(message);
  e.expected = true;
  throw e;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `probe` until it returns something truthy; fails with `what` after `ms`.
export async function waitFor(what, ms, probe, every = 250) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) fail(`timed out after ${ms / 1000} s waiting for ${what}`);
    await sleep(every);
  }
}

// tools/serve_web.py on a free port; resolves once it listens.
export async function startServer(pageDir) {
  const server = spawn('python3', [path.join(root, 'tools/serve_web.py'), '--port', '0', '--quiet', '--dir', pageDir],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the page server did not start within 20 s')), 20000);
    server.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(m[0]);
      }
    });
    server.on('exit', (code) => reject(new Error(`the page server exited (${code})`)));
  });
  return { url, stop: () => server.kill('SIGTERM') };
}

export async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(executablePath)) fail(`no browser at ${executablePath} (Debian package chromium)`);
  return puppeteer.launch({
    executablePath,
    headless: true,
    protocolTimeout: 120000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--mute-audio', '--no-first-run', '--no-default-browser-check'],
  });
}

// A page in the viewport, its console and errors kept for the report, its window.open calls in
// window.escapeRoomOpened, its downloads in window.escapeRoomDownloads.
// `before`: a page to open first, for the game's page to leave back to.
export async function openPage(browser, url, viewport, { before = null } = {}) {
  const page = await browser.newPage();
  if (before) await page.goto(before);
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  // The page's window.open calls, kept for the test to read, then made as asked.
  await page.evaluateOnNewDocument(() => {
    const open = window.open.bind(window);
    window.escapeRoomOpened = [];
    // Files the page hands the player (a saved session), kept for the test instead of saved.
    window.escapeRoomDownloads = [];
    const follow = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return follow.call(this);
      window.escapeRoomDownloads.push({ name: this.download, text: fetch(this.href).then((r) => r.text()) });
    };
    window.open = (...args) => {
      window.escapeRoomOpened.push(args);
      return open(...args);
    };
  });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  return { page, log, viewport };
}

// The canvas's letterbox in the viewport (CSS pixels), as the game fits it.
export function letterbox(viewport) {
  const scale = Math.min(viewport.width / CANVAS.width, viewport.height / CANVAS.height);
  return { scale, x: (viewport.width - CANVAS.width * scale) / 2, y: (viewport.height - CANVAS.height * scale) / 2 };
}

export function toViewport(viewport, [cx, cy]) {
  const b = letterbox(viewport);
  return { x: b.x + cx * b.scale, y: b.y + cy * b.scale };
}

// Where a scene object's centre is on the canvas: its position and its parents' added up
// (scaled by the parents' scales), as the scene file gives them.
export function objectCentre(sceneFile, name) {
  const scene = JSON.parse(fs.readFileSync(path.join(root, 'assets/scenes', sceneFile), 'utf8'));
  const byName = new Map(scene.objects.map((o) => [o.name, o]));
  const chain = [];
  for (let o = byName.get(name); o; o = o.parent ? byName.get(o.parent) : null) chain.unshift(o);
  if (!chain.length) fail(`${sceneFile} has no object ${name}`);
  let x = 0, y = 0, sx = 1, sy = 1;
  for (const o of chain) {
    const [px, py] = o.pos || [0, 0];
    x += px * sx;
    y += py * sy;
    const s = o.scale === undefined ? 1 : o.scale;
    sx *= Array.isArray(s) ? s[0] : s;
    sy *= Array.isArray(s) ? s[1] : s;
  }
  return [x, y];
}

// A press with touch at a canvas point: a move first (some paths need one), then the touch.
export async function tap(p, at) {
  const { x, y } = toViewport(p.viewport, at);
  await p.page.mouse.move(x, y);
  await p.page.touchscreen.touchStart(x, y);
  await sleep(80);
  await p.page.touchscreen.touchEnd();
}

// A press with the mouse at a canvas point: a move, then the left button down and up.
export async function click(p, at) {
  const { x, y } = toViewport(p.viewport, at);
  await p.page.mouse.move(x, y);
  await p.page.mouse.down();
  await sleep(80);
  await p.page.mouse.up();
}

// A touch drag from one canvas point to another in steps; `during` runs before the finger lifts.
export async function drag(p, from, to, during) {
  const a = toViewport(p.viewport, from), b = toViewport(p.viewport, to);
  await p.page.mouse.move(a.x, a.y);
  await p.page.touchscreen.touchStart(a.x, a.y);
  await sleep(100);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await p.page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await sleep(40);
  }
  await sleep(200);
  const seen = during ? await during() : undefined;
  await p.page.touchscreen.touchEnd();
  return seen;
}

// A PNG measured in the page itself (the browser decodes it): the mean colour of each cell of a
// cols x rows grid over the canvas, and of the cells of a 4x4 grid in each of the given canvas
// rectangles. `box` places the canvas in the picture (the letterbox, in CSS pixels, times `dpr`);
// without one the picture is the canvas, at whatever size it was written.
async function measurePng(p, png, { box = null, dpr = 1, cols = 16, rows = 9, rects = {} } = {}) {
  return p.page.evaluate(async (png, box, dpr, cols, rows, rects, canvas) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    if (!box) box = { x: 0, y: 0, scale: img.width / canvas.width };
    const mean = (cx, cy, cw, ch) => {
      const x0 = Math.round((box.x + cx * box.scale) * dpr), y0 = Math.round((box.y + cy * box.scale) * dpr);
      const w = Math.max(1, Math.round(cw * box.scale * dpr)), h = Math.max(1, Math.round(ch * box.scale * dpr));
      const d = g.getImageData(x0, y0, w, h).data;
      let r = 0, gr = 0, bl = 0;
      for (let i = 0; i < d.length; i += 4) { r += d[i]; gr += d[i + 1]; bl += d[i + 2]; }
      const n = d.length / 4;
      return [r / n, gr / n, bl / n];
    };
    const cells = [];
    for (let j = 0; j < rows; ++j)
      for (let i = 0; i < cols; ++i)
        cells.push(mean((i * canvas.width) / cols, (j * canvas.height) / rows, canvas.width / cols, canvas.height / rows));
    // A rectangle as the means of a 4x4 grid inside it: a small icon shows in one cell.
    const out = {};
    for (const [k, [x, y, w, h]] of Object.entries(rects)) {
      const parts = [];
      for (let j = 0; j < 4; ++j)
        for (let i = 0; i < 4; ++i) parts.push(mean(x + (i * w) / 4, y + (j * h) / 4, w / 4, h / 4));
      out[k] = parts;
    }
    return { cells, rects: out, width: img.width, height: img.height };
  }, png, box, dpr, cols, rows, rects, CANVAS);
}

// The page's screenshot as the letterboxed canvas's pixels, measured as above.
export async function measure(p, { cols, rows, rects } = {}) {
  const png = await p.page.screenshot({ type: 'png', encoding: 'base64', captureBeyondViewport: false });
  return measurePng(p, png, { box: letterbox(p.viewport), dpr: p.viewport.deviceScaleFactor, cols, rows, rects });
}

export const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// How far apart two measures of one rectangle are: the largest colour distance of its cells.
export const change = (a, b) => Math.max(...a.map((c, i) => distance(c, b[i])));

// The share of grid cells whose colours agree within `tolerance`.
export function agreement(a, b, tolerance = 40) {
  let same = 0;
  for (let i = 0; i < a.cells.length; ++i) if (distance(a.cells[i], b.cells[i]) <= tolerance) ++same;
  return same / a.cells.length;
}

// The same grid over a PNG the engine wrote itself (the Node build's --screenshot).
export async function measureFile(p, file, { cols, rows } = {}) {
  return measurePng(p, fs.readFileSync(file).toString('base64'), { cols, rows });
}

// A frame the engine drew itself: the Node build's --screenshot after `args`, to `dir/NAME.png`.
export function engineFrame(build, dir, name, args) {
  const file = path.join(dir, name + '.png');
  execFileSync(process.execPath, [path.join(build, 'escape-room-node.js'), '--headless', ...args, '--screenshot', file],
               { cwd: root, stdio: ['ignore', 'ignore', 'inherit'], timeout: 120000 });
  return file;
}

// A canvas rectangle of such a frame, as measure() gives one.
export async function measureFileRect(p, file, rect) {
  const m = await measurePng(p, fs.readFileSync(file).toString('base64'), { cols: 0, rows: 0, rects: { r: rect } });
  return m.rects.r;
}
