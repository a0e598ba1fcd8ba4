// The browser build's main thread and memory, in one run of headless Chromium at the tests' phone
// size: what a still cover costs (music on), the longest tasks while the first 4 x 4 hint builds
// the pattern data and through whole 4 x 4 games found by hints, and the memory the page holds
// meanwhile. A benchmark, not a test: it prints its figures (docs/web.md keeps them).
//
//   scripts/web.sh && cd tests/web && npm ci && node bench-main-thread.mjs
import { openBrowser, openPage, read, state, tapItem, waitForState } from './browser.mjs';

const seconds = (ms) => (ms / 1000).toFixed(2);

// Every task of the page's main thread while `during` runs, from the browser's own trace: their
// count, total and longest, and the long tasks (over 50 ms) its observer saw.
async function traceTasks(page, during) {
  await read(page, 'window.benchLongTasks.length = 0');
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  const started = Date.now();
  const result = await during();
  const wall = Date.now() - started;
  const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  // The page's main thread: of the renderers' main threads (other pages' too), the busiest.
  const threads = new Map();
  for (const event of trace.traceEvents) {
    if (event.name === 'thread_name' && event.args?.name === 'CrRendererMain') {
      threads.set(`${event.pid}:${event.tid}`, []);
    }
  }
  for (const event of trace.traceEvents) {
    if (event.name === 'RunTask' && event.ph === 'X') {
      threads.get(`${event.pid}:${event.tid}`)?.push(event.dur / 1000);
    }
  }
  const sum = (list) => list.reduce((total, task) => total + task, 0);
  const tasks = [...threads.values()].reduce((busiest, list) => (sum(list) > sum(busiest) ? list : busiest), []);
  const longTasks = await read(page, 'window.benchLongTasks.slice()');
  return {
    result,
    wall,
    tasks: tasks.length,
    busy: sum(tasks),
    longest: tasks.reduce((most, task) => Math.max(most, task), 0),
    longTasks,
  };
}

// The wasm heap and the JavaScript heap in use, sampled every 100 ms until stopped.
function sampleMemory(page) {
  let peak = { wasm: 0, js: 0, sum: 0 };
  let running = true;
  const done = (async () => {
    while (running) {
      const now = await read(page, '({ wasm: window.Module.HEAP8?.length ?? 0, js: performance.memory.usedJSHeapSize })')
        .catch(() => null);
      if (now && now.wasm + now.js > peak.sum) {
        peak = { ...now, sum: now.wasm + now.js };
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  return async () => {
    running = false;
    await done;
    return peak;
  };
}

// Long tasks the page's own observer sees, kept from the start.
async function openObservedPage(browser) {
  const opened = await openPage(browser);
  await opened.page.evaluateOnNewDocument(() => {
    window.benchLongTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.benchLongTasks.push(Math.round(entry.duration));
      }
    }).observe({ type: 'longtask', buffered: true });
  });
  return opened;
}

const coverShown = (s) => s.scene === 'CoverScene' && s.layout.some((entry) => entry.path === 'Canvas/PlayButton');
const mb = (bytes) => (bytes / 1e6).toFixed(1);

const session = await openBrowser(['--enable-precise-memory-info']);
try {
  // A still cover with its music on: a touch on the title starts the sound, then nothing moves.
  {
    const { page } = await openObservedPage(session.browser);
    await page.goto(session.url());
    const cover = await waitForState(page, 'cover', coverShown);
    await page.touchscreen.tap(195, 60);
    await waitForState(page, 'sound on', () => true);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const audio = await read(page, 'window.Module.SDL2?.audioContext?.state');
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const before = await metric();
    const still = await traceTasks(page, () => new Promise((resolve) => setTimeout(resolve, 5000)));
    const after = await metric();
    console.log(`still cover (${cover.screen.w} x ${cover.screen.h}, sound ${audio}), 5 s:`);
    console.log(`  main thread busy ${(100 * (after - before) / 5).toFixed(2)} % (DevTools' task duration);` +
                ` traced ${still.tasks} tasks, ${(100 * still.busy / still.wall).toFixed(2)} %, longest ${still.longest.toFixed(1)} ms`);
    await page.close();
  }

  // The first 4 x 4 hint of a page: "Getting ready…" while the pattern data is built, then the hint.
  {
    const { page } = await openObservedPage(session.browser);
    const peak = sampleMemory(page);
    await page.goto(session.url());
    let current = await waitForState(page, 'cover', coverShown);
    await tapItem(page, current, 'Canvas/RankDropdown');
    current = await waitForState(page, 'rank list', (s) => s.layout.some((entry) => entry.path.endsWith('Item 1: 4 × 4')));
    await tapItem(page, current, current.layout.find((entry) => entry.path.endsWith('Item 1: 4 × 4')).path);
    await new Promise((resolve) => setTimeout(resolve, 300));
    current = await waitForState(page, 'cover', coverShown);
    await tapItem(page, current, 'Canvas/PlayButton');
    current = await waitForState(page, 'Start', (s) => s.scene === 'BattleScene' && s.layout.some((entry) => entry.path === 'Canvas/StartButton'));
    await tapItem(page, current, 'Canvas/StartButton');
    current = await waitForState(page, '4 x 4 deal', (s) => Array.isArray(s.board) && s.board.length === 4 &&
      s.layout.some((entry) => entry.path.endsWith('HintButton')));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const hint = current.layout.find((entry) => entry.path.endsWith('HintButton')).path;
    const build = await traceTasks(page, async () => {
      current = await state(page);
      const started = Date.now();
      await tapItem(page, current, hint);
      await waitForState(page, '"Getting ready…"', (s) => s.texts.includes('Getting ready…'), 10);
      const shown = await waitForState(page, 'the hint', (s) => s.texts.some((text) => /moves? to go|Next|Not the/.test(text)), 60);
      return { ms: Date.now() - started, label: shown.texts.find((text) => /moves? to go|Next|Not the/.test(text)) };
    });
    const memory = await peak();
    console.log(`first 4 x 4 hint ("${build.result.label}") ${seconds(build.result.ms)} s after the tap:`);
    console.log(`  ${build.tasks} tasks, longest ${build.longest.toFixed(1)} ms, long tasks (> 50 ms) ${JSON.stringify(build.longTasks)}`);
    console.log(`  peak memory ${mb(memory.sum)} MB (wasm heap ${mb(memory.wasm)} MB, JavaScript heap in use ${mb(memory.js)} MB)`);
    await page.close();
  }

  // Two whole 4 x 4 games played by the autoplayer, whose moves are the hints'.
  {
    const { page, lines } = await openObservedPage(session.browser);
    const peak = sampleMemory(page);
    await page.goto(session.url('?args=--autoplay%20--rank%204%20--games%202'));
    await waitForState(page, 'cover', coverShown);
    const games = await traceTasks(page, async () => {
      const end = Date.now() + 120_000;
      while (!lines.some((line) => line.text.startsWith('slidepuzzle: exit code')) && Date.now() < end) {
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      return lines.find((line) => line.text.startsWith('slidepuzzle: exit code'))?.text ?? 'no end within 120 s';
    });
    const memory = await peak();
    console.log(`two autoplay 4 x 4 games, ${seconds(games.wall)} s from the cover (${games.result}):`);
    console.log(`  ${games.tasks} tasks, longest ${games.longest.toFixed(1)} ms, long tasks (> 50 ms) ${JSON.stringify(games.longTasks)}`);
    console.log(`  peak memory ${mb(memory.sum)} MB (wasm heap ${mb(memory.wasm)} MB, JavaScript heap in use ${mb(memory.js)} MB)`);
    await page.close();
  }
} finally {
  await session.close();
}
