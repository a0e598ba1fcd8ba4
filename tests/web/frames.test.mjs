// What the page's frames do without threads: a still page asks for none and a tap brings them back
// while the sound plays on; the first 4 x 4 hint builds its pattern data in the frames, "Getting
// ready…" meanwhile; and a whole 4 x 4 game found that way wins.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openBrowser, openPage, read, shots, state, tapItem, waitForState } from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

function errors(lines) {
  return lines.filter((line) => line.type === 'pageerror' || line.text.startsWith('error:'));
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const coverShown = (s) => s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton');

// A page that counts the display frames it asks the browser for.
async function openCountingPage() {
  const opened = await openPage(session.browser);
  await opened.page.evaluateOnNewDocument(() => {
    window.framesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.framesAsked += 1;
      return ask(callback);
    };
  });
  return opened;
}

// Frames asked for over `ms` of waiting.
async function framesOver(page, ms) {
  const before = await read(page, 'window.framesAsked');
  await sleep(ms);
  return (await read(page, 'window.framesAsked')) - before;
}

// The loudest sample of the sound the page last gave the browser, and how many buffers it has
// filled: SDL's audio callback keeps its last output buffer.
function sound(page) {
  return read(page, `(() => {
    const buffer = window.Module.SDL2?.audio?.currentOutputBuffer;
    if (!buffer) return { loudest: 0, buffer: null };
    const samples = buffer.getChannelData(0);
    let loudest = 0;
    for (const sample of samples) loudest = Math.max(loudest, Math.abs(sample));
    return { loudest, first: samples[0] + samples[samples.length >> 1] };
  })()`);
}

test('a still cover asks for no frames while its music plays on, and a tap brings the frames back', async () => {
  const { page, lines } = await openCountingPage();
  await page.goto(session.url());
  await waitForState(page, 'cover', coverShown);
  // A touch on the title starts the sound; then nothing on the cover moves.
  await page.touchscreen.tap(195, 60);
  let still = -1;
  for (let tries = 0; tries < 20 && still !== 0; ++tries) {
    still = await framesOver(page, 500);
  }
  assert.equal(still, 0, 'the still cover keeps asking for frames');
  assert.equal(await read(page, 'window.Module.SDL2.audioContext.state'), 'running');
  const heard = await sound(page);
  await sleep(300);
  const later = await sound(page);
  assert.ok(heard.loudest > 0 && later.loudest > 0, `the music is silent: ${JSON.stringify([heard, later])}`);
  assert.notEqual(heard.first, later.first, 'the sound did not go on while the frames stood still');
  assert.equal(await framesOver(page, 200), 0);

  // A tap on the rank list opens it: the frames came back for it, and stop again after.
  const cover = await state(page);
  await tapItem(page, cover, 'Canvas/RankDropdown');
  const open = await waitForState(page, 'the open rank list', (s) => s.layout.some((entry) => entry.path.includes('Dropdown List')), 5);
  assert.ok(open.layout.some((entry) => entry.path.endsWith('Item 1: 4 × 4')));
  still = -1;
  for (let tries = 0; tries < 20 && still !== 0; ++tries) {
    still = await framesOver(page, 500);
  }
  assert.equal(still, 0, 'the frames did not stop again');
  assert.deepEqual(errors(lines), []);
  await page.close();
});

test('the first 4 x 4 hint says "Getting ready…" while its pattern data is built in the frames, then gives the hint', async () => {
  const { page, lines } = await openCountingPage();
  await page.goto(session.url());
  let current = await waitForState(page, 'cover', coverShown);
  await tapItem(page, current, 'Canvas/RankDropdown');
  current = await waitForState(page, 'the rank list', (s) => s.layout.some((entry) => entry.path.endsWith('Item 1: 4 × 4')));
  await tapItem(page, current, current.layout.find((entry) => entry.path.endsWith('Item 1: 4 × 4')).path);
  await sleep(300);
  current = await waitForState(page, 'cover', coverShown);
  await tapItem(page, current, 'Canvas/PlayButton');
  current = await waitForState(page, 'Start', (s) => s.scene === 'BattleScene' && s.layout.some((entry) => entry.path === 'Canvas/StartButton'));
  await tapItem(page, current, 'Canvas/StartButton');
  current = await waitForState(page, 'a 4 x 4 deal', (s) => Array.isArray(s.board) && s.board.length === 4 &&
    s.layout.some((entry) => entry.path.endsWith('HintButton')));
  await sleep(500);
  current = await state(page);
  await tapItem(page, current, current.layout.find((entry) => entry.path.endsWith('HintButton')).path);
  const preparing = await waitForState(page, '"Getting ready…"', (s) => s.texts.includes('Getting ready…'), 5);
  // The page keeps drawing meanwhile: the data is built a few milliseconds a frame.
  assert.ok(await framesOver(page, 300) > 5, 'the frames stopped while the data was built');
  const hinted = await waitForState(page, 'the hint', (s) => s.texts.some((text) => /^\d+ moves to go$/.test(text)), 60);
  assert.ok(!hinted.texts.includes('Getting ready…'));
  assert.deepEqual(hinted.board, preparing.board, 'the board moved');
  await page.screenshot({ path: join(shots, 'hint-4x4.png') });
  assert.deepEqual(errors(lines), []);
  await page.close();
});

test('an autoplay 4 x 4 game, its moves found by the hints in the frames, wins', async () => {
  const { page, lines } = await openPage(session.browser);
  await page.goto(session.url('?args=--autoplay%20--rank%204'));
  const won = await waitForState(page, 'win screen', (s) => s.forms.includes('WinForm(Clone)'), 90);
  assert.equal(won.board.length, 4);
  const end = Date.now() + 20_000;
  while (!lines.some((line) => line.text.startsWith('slidepuzzle: exit code')) && Date.now() < end) {
    await sleep(100);
  }
  assert.ok(lines.some((line) => line.text === 'slidepuzzle: exit code 0'), lines.map((line) => line.text).join('\n'));
  assert.deepEqual(errors(lines), []);
  await page.close();
});
