// What a player on a phone expects of the page: the game in the browser's language, the play area
// between bars when the phone is turned, no Quit where a page cannot quit, and a button for the
// full screen.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  errors, openBoard, openBrowser, openPage, phone, read, shots, tapItem, waitForState,
} from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

const coverShown = (s) => s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton');

test('a browser that prefers simplified Chinese gets the game in Chinese, others in English', async () => {
  const cases = [
    { languages: 'zh-CN,zh,en', play: '开始游戏' },
    { languages: 'zh-TW,zh', play: 'Play' },
    { languages: 'en-GB,zh-CN', play: 'Play' }, // the first language decides
  ];
  for (const { languages, play } of cases) {
    const { page, lines } = await openPage(session.browser, { languages });
    await page.goto(session.url());
    const cover = await waitForState(page, `cover for ${languages}`, coverShown);
    assert.ok(cover.texts.includes(play), `${languages}: ${cover.texts}`);
    if (languages.startsWith('zh-CN')) {
      await page.screenshot({ path: join(shots, 'cover-zh.png') });
    }
    assert.deepEqual(errors(lines), []);
    await page.close();
  }
});

test('a phone turned on its side shows the phone-shaped game between bars', async () => {
  const landscape = { ...phone, width: phone.height, height: phone.width };
  const { page, lines } = await openPage(session.browser, { viewport: landscape });
  await page.goto(session.url());
  const cover = await waitForState(page, 'cover', coverShown);
  const canvas = { w: landscape.width * landscape.deviceScaleFactor, h: landscape.height * landscape.deviceScaleFactor };
  // The widest shape, 3:4, as tall as the screen, in its middle.
  assert.equal(cover.screen.h, canvas.h);
  assert.ok(Math.abs(cover.screen.w - canvas.h * 3 / 4) <= 1, JSON.stringify(cover.screen));
  const pixel = (x, y) => read(page,
    `[...document.getElementById('canvas').getContext('2d').getImageData(${x}, ${y}, 1, 1).data]`);
  const bar = (canvas.w - cover.screen.w) / 2;
  const left = await pixel(Math.floor(bar / 2), canvas.h / 2);
  const right = await pixel(canvas.w - Math.floor(bar / 2), canvas.h / 2);
  const middle = await pixel(canvas.w / 2, 20);
  assert.deepEqual(left, right, 'both bars alike');
  assert.notDeepEqual(left, middle, 'the game is not the bars\' colour');
  await page.screenshot({ path: join(shots, 'landscape.png') });
  assert.deepEqual(errors(lines), []);
  await page.close();
});

test('the pause form has no Quit in a page, and keeps Menu', async () => {
  const { page, lines } = await openPage(session.browser);
  const battle = await openBoard(page, session.url());
  await tapItem(page, battle, 'Canvas/Header/PauseButton');
  const paused = await waitForState(page, 'pause form', (s) =>
    s.layout.some((entry) => entry.path === 'Canvas/PauseForm(Clone)/Panel/MenuButton'));
  const paths = paused.layout.map((entry) => entry.path);
  assert.ok(!paths.includes('Canvas/PauseForm(Clone)/Panel/QuitButton'), paths.join(', '));
  assert.ok(!paused.texts.includes('Quit'), `texts: ${paused.texts}`);
  assert.ok(paths.includes('Canvas/PauseForm(Clone)/Panel/ContinueButton'));
  await new Promise((done) => setTimeout(done, 500)); // the form's animation
  await page.screenshot({ path: join(shots, 'paused.png') });
  assert.deepEqual(errors(lines), []);
  await page.close();
});

test('a touch screen gets a button for the full screen, and a tap on it goes there', async () => {
  const { page, lines } = await openPage(session.browser);
  await page.goto(session.url());
  await waitForState(page, 'cover', coverShown);
  const button = await page.$('#fullscreen');
  assert.equal(await read(page, "document.getElementById('fullscreen').hidden"), false);
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  // Once there, the page needs the button no more.
  const there = "document.fullscreenElement === document.documentElement && document.getElementById('fullscreen').hidden";
  const end = Date.now() + 5000;
  while (!(await read(page, there)) && Date.now() < end) {
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.equal(await read(page, there), true);
  assert.equal((await waitForState(page, 'cover', coverShown)).scene, 'CoverScene', 'the tap was not the game\'s');
  assert.deepEqual(errors(lines), []);
  await page.close();

  const { page: desk } = await openPage(session.browser, { viewport: { width: 800, height: 900 } });
  await desk.goto(session.url());
  await waitForState(desk, 'cover without touch', coverShown);
  assert.equal(await read(desk, "document.getElementById('fullscreen').hidden"), true, 'no button without touch');
  await desk.close();
});
