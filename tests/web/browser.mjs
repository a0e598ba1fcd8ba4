// What the browser tests share: Debian's Chromium driven by puppeteer-core, the site served on
// 127.0.0.1, a phone-shaped page with touch, and the game's own state to wait on.
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../scripts/web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.SLIDEPUZZLE_SITE ?? join(root, 'build-web/site');
// Screenshots to look at after a run.
export const shots = process.env.SLIDEPUZZLE_SHOTS ?? join(root, 'build-web/test-shots');

// A phone: 390 x 844 points at 3 pixels a point, with touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The browser: SLIDEPUZZLE_CHROMIUM, else chromium on the PATH (Debian's /usr/bin/chromium).
function chromiumPath() {
  if (process.env.SLIDEPUZZLE_CHROMIUM) {
    return process.env.SLIDEPUZZLE_CHROMIUM;
  }
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  if (found.status !== 0) {
    throw new Error('no chromium on the PATH (scripts/web/setup.sh installs it) and SLIDEPUZZLE_CHROMIUM is not set');
  }
  return found.stdout.trim();
}

// `extraArgs`: more of Chromium's flags.
export async function openBrowser(extraArgs = []) {
  const server = await startServer(site);
  // As on a phone, sound only after a gesture. Chromium's sandbox cannot start as root; a user's
  // run keeps it.
  const args = ['--autoplay-policy=document-user-activation-required', ...extraArgs];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
  mkdirSync(shots, { recursive: true });
  return {
    browser,
    url: (query = '') => `http://127.0.0.1:${server.address().port}/${query}`,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// Each page's own DevTools session, for reading the page without acting as its user.
const sessions = new WeakMap();

// A new page at the phone's size (or `viewport`), keeping every console line it writes. Opened in
// `browser`, or in a context of it (browser.createBrowserContext(): storage of its own, as another
// visitor has). With `languages` ("zh-CN,zh") the browser prefers those.
export async function openPage(browserOrContext, { viewport = phone, languages } = {}) {
  const page = await browserOrContext.newPage();
  await page.setViewport(viewport);
  const session = await page.createCDPSession();
  sessions.set(page, session);
  if (languages) {
    const userAgent = await page.browser().userAgent();
    await session.send('Network.setUserAgentOverride', { userAgent, acceptLanguage: languages });
  }
  const lines = [];
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => lines.push({ type: 'pageerror', text: error.message }));
  return { page, lines };
}

// Evaluates an expression in the page (awaiting it, when it is a promise). Not as page.evaluate
// does, which counts as a gesture of the user and so would let the page start its sound without
// one.
export async function read(page, expression) {
  const { result, exceptionDetails } = await sessions.get(page).send('Runtime.evaluate', {
    expression,
    returnByValue: true,
    awaitPromise: true,
    userGesture: false,
  });
  if (exceptionDetails) {
    throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  }
  return result.value;
}

// Whether every save so far has reached the browser's storage, once it has.
export function synced(page) {
  return read(page, 'window.slidePuzzle.synced()');
}

// The text of a file of the game's data folder as the browser's lasting storage holds it (the
// IndexedDB database of Emscripten's IDBFS, named after the folder); null when it holds none.
export function storedFile(page, name) {
  const folder = '/home/web_user/.local/share/slidepuzzle';
  return read(page, `new Promise((done, fail) => {
    const opened = indexedDB.open(${JSON.stringify(folder)});
    opened.onerror = () => fail(opened.error);
    opened.onsuccess = () => {
      const files = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const got = files.get(${JSON.stringify(`${folder}/${name}`)});
      got.onerror = () => fail(got.error);
      got.onsuccess = () => done(got.result ? new TextDecoder().decode(got.result.contents) : null);
    };
  })`);
}

// Hides the page as a phone does when another app comes to the front: another tab of its browser
// comes to the front. Resolves with that tab, to close once the page is shown again.
export async function hide(page) {
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  const end = Date.now() + 5000;
  while ((await read(page, 'document.visibilityState')) !== 'hidden') {
    if (Date.now() > end) {
      throw new Error('the page was not hidden');
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  return other;
}

export async function state(page) {
  return JSON.parse(await read(page, 'JSON.stringify(window.slidePuzzle.state())'));
}

// Polls `check` (given the state) until it holds; the last state otherwise, in the error.
export async function waitForState(page, what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await state(page);
      if (check(last)) {
        return last;
      }
    } catch {
      // The game has not started yet.
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`no ${what} within ${seconds} s; last state: ${JSON.stringify(last)?.slice(0, 400)}`);
}

export function item(current, path) {
  const found = current.layout.find((entry) => entry.path === path);
  if (!found) {
    throw new Error(`${path} is not on screen: ${current.layout.map((entry) => entry.path).join(', ')}`);
  }
  return found;
}

// The game's screen pixels (from the play area's corner) as a point of the page. The play area
// fills the canvas here, and the canvas the viewport.
export function pagePoint(current, x, y) {
  const ratio = current.screen.w / phone.width;
  return { x: x / ratio, y: y / ratio };
}

export async function tapItem(page, current, path) {
  const { rect } = item(current, path);
  const point = pagePoint(current, rect.x + rect.w / 2, rect.y + rect.h / 2);
  await page.touchscreen.tap(point.x, point.y);
}

// The rectangle of each board cell, from the tiles on screen: row by row, the empty cell's too.
export function cells(current) {
  const tiles = current.layout.filter((entry) => entry.kind === 'tile').map((entry) => entry.rect);
  const rank = current.board.length;
  const xs = tiles.map((rect) => rect.x);
  const ys = tiles.map((rect) => rect.y);
  const left = Math.min(...xs);
  const top = Math.min(...ys);
  const pitchX = (Math.max(...xs) - left) / (rank - 1);
  const pitchY = (Math.max(...ys) - top) / (rank - 1);
  const { w, h } = tiles[0];
  return (row, column) => ({ x: left + column * pitchX + w / 2, y: top + row * pitchY + h / 2 });
}

// Once the tiles rest, taps the tile above the empty cell (below it, on the top row), and
// resolves with the state once it has slid there.
export async function slideATile(page) {
  await new Promise((done) => setTimeout(done, 400));
  const current = await state(page);
  const board = current.board;
  const row = board.findIndex((line) => line.includes(0));
  const column = board[row].indexOf(0);
  const next = row > 0 ? [row - 1, column] : [row + 1, column];
  const tile = board[next[0]][next[1]];
  const centre = cells(current)(next[0], next[1]);
  const point = pagePoint(current, centre.x, centre.y);
  await page.touchscreen.tap(point.x, point.y);
  return waitForState(page, `tile ${tile} slid`,
    (s) => s.board[row][column] === tile && s.board[next[0]][next[1]] === 0);
}

// Opens the page and taps Play: resolves with the battle scene's first state with `button`.
export async function openBoard(page, url, button = 'Canvas/StartButton') {
  await page.goto(url);
  const cover = await waitForState(page, 'cover', (s) =>
    s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton'));
  await tapItem(page, cover, 'Canvas/PlayButton');
  return waitForState(page, `board with ${button}`, (s) =>
    s.scene === 'BattleScene' && s.layout.some((entry) => entry.path === button));
}

export function errors(lines) {
  return lines.filter((line) => line.type === 'pageerror' || line.text.startsWith('error:'));
}
