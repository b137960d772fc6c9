// The pictures of docs/web.md, in a phone-sized viewport: upright, the page asking to turn the
// phone; sideways, the room with an item in the strip; upright again in the room, the game held
// under the overlay; the loading screen and the exit warning after Back. (The thanks screen,
// web_thanks.png, shows only where there is no page to go back to: not in a new tab here.)
//
//   tests/web/run.sh docs_screenshots.mjs [BUILD_DIR]
import path from 'node:path';
import {
  VIEWPORTS, launchBrowser, objectCentre, openPage, root, sleep, startServer, tap, waitFor,
} from './page_driver.mjs';

const build = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const out = path.join(root, 'docs/screenshots');

async function shoot(browser, url) {
  const p = await openPage(browser, url, VIEWPORTS.portrait);
  // Held upright from the start, the game draws no frame until the phone is turned.
  await waitFor('the program', 90000, () => p.page.evaluate(() => Module.running));
  await sleep(500);
  await p.page.screenshot({ path: path.join(out, 'web_upright.png') });
  p.viewport = VIEWPORTS.landscape;
  await p.page.setViewport(p.viewport);
  await waitFor('the first frame', 90000, () => p.page.evaluate(() => window.escapeRoomTiming.firstFrame));
  await sleep(11000);  // Play shows ten seconds in
  await tap(p, objectCentre('logo.json', 'Play'));
  await sleep(3000);
  await tap(p, objectCentre('room.json', 'Water_Bowl'));
  await sleep(1500);
  await p.page.screenshot({ path: path.join(out, 'web_landscape.png') });
  p.viewport = VIEWPORTS.portrait;
  await p.page.setViewport(p.viewport);
  await sleep(800);
  await p.page.screenshot({ path: path.join(out, 'web_portrait.png') });
  p.viewport = VIEWPORTS.landscape;
  await p.page.setViewport(p.viewport);
  await sleep(800);
  await p.page.goBack({ timeout: 5000 }).catch(() => {});
  await sleep(800);
  await p.page.screenshot({ path: path.join(out, 'web_back.png') });
  await p.page.close();
}

// The loading screen, over a slow line so that it stays up a while.
async function loading(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORTS.landscape);
  await page.emulateNetworkConditions({ download: 400 * 1024, upload: 100 * 1024, latency: 40 });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitFor('the bar to move', 60000, () => page.evaluate(() =>
    parseFloat(document.querySelector('#progress > div').style.width || '0') >= 30), 100);
  await page.screenshot({ path: path.join(out, 'web_loading.png') });
  await page.close();
}

const server = await startServer(path.join(build, 'page'));
const browser = await launchBrowser();
try {
  await loading(browser, server.url);
  await shoot(browser, server.url);
} finally {
  await browser.close();
  server.stop();
}
