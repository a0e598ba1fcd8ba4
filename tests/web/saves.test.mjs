// What a page keeps in the browser's storage: a game left unfinished when the page is hidden is
// offered again after a reload, and a second tab of the game plays without touching the saves.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  errors, hide, item, openBoard, openBrowser, openPage, shots, slideATile, state, synced, tapItem, waitForState,
} from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

test('a game left unfinished when the page is hidden is paused, kept, and offered again after a reload', async () => {
  const context = await session.browser.createBrowserContext();
  const { page, lines } = await openPage(context);
  const battle = await openBoard(page, session.url());
  await tapItem(page, battle, 'Canvas/StartButton');
  await waitForState(page, 'dealt board', (s) => Array.isArray(s.board) && s.moves === 0);
  let current;
  for (let turn = 0; turn < 2; ++turn) {
    current = await slideATile(page);
  }
  assert.equal(current.progress.games['3'], undefined, 'not written while in play');

  // A phone shows another app: the page is hidden, and may never run again.
  const other = await hide(page);
  assert.equal(await synced(page), true, 'stored');
  const kept = (await state(page)).progress.games['3'];
  assert.ok(kept, 'kept when hidden');
  assert.deepEqual(kept.board, current.board);
  assert.equal(kept.moves, 2);
  await page.bringToFront();
  await other.close();
  const back = await waitForState(page, 'pause form', (s) => s.forms.includes('PauseForm(Clone)'));
  assert.equal(back.moves, 2, 'paused where it was left');

  const offered = await openBoard(page, session.url(), 'Canvas/ContinueButton');
  assert.ok(item(offered, 'Canvas/StartButton'), 'Start beside Continue');
  assert.ok(offered.texts.includes('Continue'), `texts: ${offered.texts}`);
  await page.screenshot({ path: join(shots, 'offered.png') });
  await tapItem(page, offered, 'Canvas/ContinueButton');
  const resumed = await waitForState(page, 'the game left, dealt again', (s) => s.moves === 2);
  assert.deepEqual(resumed.board, kept.board);
  assert.deepEqual(errors(lines), []);
  await context.close();
});

test('a second tab of the game plays without saving, and the first keeps its saves', async () => {
  const context = await session.browser.createBrowserContext();
  const first = await openPage(context);
  await first.page.goto(session.url());
  const cover = await waitForState(first.page, 'cover', (s) => s.scene === 'CoverScene' && s.GD !== null);
  const second = await openPage(context);
  await second.page.goto(session.url('?args=--autoplay%20--rank%203'));
  await waitForState(second.page, 'win in the second tab', (s) => s.forms.includes('WinForm(Clone)'), 60);
  assert.ok(second.lines.some((line) =>
    line.text.includes('Another copy of the game is using the data folder')), 'it says so');
  await second.page.close();

  await first.page.reload();
  const again = await waitForState(first.page, 'cover again', (s) => s.scene === 'CoverScene' && s.GD !== null);
  assert.deepEqual(again.GD, cover.GD, 'the second tab\'s win is not in the saves');
  assert.deepEqual(errors(first.lines), []);
  await context.close();
});
