// The browser build played in headless Chromium on a phone-sized page with touch: the cover,
// a game dealt and played by taps, and a whole game won by the autoplayer and kept.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  errors, openBrowser, openPage, phone, read, shots, slideATile, storedFile, synced, tapItem, waitForState,
} from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

test('the cover shows, sharp at the device pixel ratio of phones (2 and 3)', async () => {
  for (const deviceScaleFactor of [2, 3]) {
    const viewport = { ...phone, deviceScaleFactor };
    const { page, lines } = await openPage(session.browser, { viewport });
    await page.goto(session.url());
    const cover = await waitForState(page, `cover with its Play button at ${deviceScaleFactor}x`, (s) =>
      s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton'));
    // One canvas pixel for each screen pixel: the game's screen is the whole viewport.
    assert.deepEqual(cover.screen, { w: phone.width * deviceScaleFactor, h: phone.height * deviceScaleFactor });
    const canvas = await read(page, "({ width: document.getElementById('canvas').width, height: document.getElementById('canvas').height })");
    assert.deepEqual(canvas, { width: cover.screen.w, height: cover.screen.h });
    assert.ok(cover.texts.includes('Play'), `texts: ${cover.texts}`);
    await page.screenshot({ path: join(shots, `cover-${deviceScaleFactor}x.png`) });
    assert.deepEqual(errors(lines), []);
    await page.close();
  }
});

test('tapping Play and Start deals a board, taps slide its tiles, and the first touch starts the sound', async () => {
  const { page, lines } = await openPage(session.browser);
  await page.goto(session.url());
  const cover = await waitForState(page, 'cover', (s) =>
    s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton'));
  // Browsers allow sound only after a gesture: the page resumes it at the end of the first touch.
  const audio = () => read(page, 'window.Module.SDL2?.audioContext?.state');
  assert.equal(await audio(), 'suspended');
  await tapItem(page, cover, 'Canvas/PlayButton');
  const battle = await waitForState(page, 'board with its Start button', (s) =>
    s.scene === 'BattleScene' && s.layout.some((entry) => entry.path === 'Canvas/StartButton'));
  await tapItem(page, battle, 'Canvas/StartButton');
  const dealt = await waitForState(page, 'dealt board', (s) => Array.isArray(s.board) && s.board.length === 3 &&
    s.layout.filter((entry) => entry.kind === 'tile').length === 8);
  await page.screenshot({ path: join(shots, 'dealt.png') });

  // Three taps, each on a tile beside the empty cell: each slides it into the empty cell.
  let current = dealt;
  for (let turn = 0; turn < 3; ++turn) {
    current = await slideATile(page);
  }
  assert.equal(current.moves, 3);
  assert.equal(await audio(), 'running');
  await page.screenshot({ path: join(shots, 'played.png') });
  assert.deepEqual(errors(lines), []);
  await page.close();
});

test('an autoplay game wins, and its record is in gd.json after a reload', async () => {
  // A visitor of its own: no saves from the other tests.
  const context = await session.browser.createBrowserContext();
  const { page, lines } = await openPage(context);
  await page.goto(session.url('?args=--autoplay%20--rank%203'));
  const won = await waitForState(page, 'win screen', (s) => s.forms.includes('WinForm(Clone)'), 60);
  assert.ok(won.texts.some((text) => text.length > 0), 'the win form has its texts');
  // The run ends once the win form has come in, with the exit code a process would leave; the
  // page keeps its last frame.
  const end = Date.now() + 20_000;
  while (!lines.some((line) => line.text.startsWith('slidepuzzle: exit code')) && Date.now() < end) {
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.ok(lines.some((line) => line.text === 'slidepuzzle: exit code 0'), lines.map((line) => line.text).join('\n'));
  await page.screenshot({ path: join(shots, 'won.png') });
  const record = won.GD.rts['3'];
  assert.ok(record > 0, JSON.stringify(won.GD));
  assert.equal(await synced(page), true, 'stored');
  // The same bytes as the desktop game writes: compact, members in order, times to a tenth.
  const stored = await storedFile(page, 'gd.json');
  assert.match(stored, /^\{"rts":\{"3":\d+\.\d,"4":0\.0,"5":0\.0,"6":0\.0\},"Rank":3,"MusicEnable":true,"SoundEnable":true\}$/);
  assert.equal(JSON.parse(stored).rts['3'], record);

  await page.goto(session.url());
  const cover = await waitForState(page, 'cover', (s) => s.scene === 'CoverScene' && s.GD !== null);
  assert.equal(cover.GD.rts['3'], record);
  assert.equal(cover.progress.stats['3'].won, 1);
  assert.deepEqual(errors(lines), []);
  await context.close();
});
