// The browser build's figures, measured on this machine in headless Chromium (a benchmark, not a
// test: the tests in tests/web/ check behaviour only). After scripts/web.sh and, in tests/web/,
// npm ci:
//
//   node scripts/web-bench.mjs [RUNS]
//
// - the download: every file of build-web/site/, each compressed with gzip -9, summed;
// - start-up at a 390 x 844 phone at 3x, from the page's own console lines (performance.now(),
//   from the start of the navigation): when the first frame was drawn and when the cover was
//   shown (after its designed 0.5 s of preload), on a first visit and then over RUNS (5) reloads
//   with the cache warm (the service worker's).
// - the main thread: the share of it that a still cover takes over 5 s with its music on
//   (DevTools' task duration), and the tasks over 50 ms (the page's long task observer) while the
//   first 4 x 4 hint builds its pattern data and through two 4 x 4 games played from hints;
// - the memory meanwhile: the wasm heap (HEAP8.length, which never shrinks) plus the JavaScript
//   heap in use (performance.memory with --enable-precise-memory-info), the most seen.
// Prints each figure beside its budget and exits 1 when one is over it.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

import { openBrowser, openPage, read, site, state, tapItem, waitForState } from '../tests/web/browser.mjs';

const budgets = { downloadBytes: 2_000_000, firstFrameMs: 300, coverMs: 800, stillPercent: 1, longTasks: 0, memoryBytes: 48_000_000 };
const runs = Number(process.argv[2] ?? 5);

function downloadBytes() {
  const files = readdirSync(site).sort();
  let total = 0;
  for (const file of files) {
    const packed = spawnSync('gzip', ['-9', '-n', '-c', join(site, file)], { maxBuffer: 64 << 20 });
    if (packed.status !== 0) {
      throw new Error(`gzip failed on ${file}`);
    }
    console.log(`  ${file.padEnd(24)} ${packed.stdout.length.toLocaleString('en').padStart(10)} bytes gzip -9`);
    total += packed.stdout.length;
  }
  return total;
}

// One load of the page: the times of its two start-up lines.
async function startUp(page, lines, load) {
  lines.length = 0;
  await load();
  await waitForState(page, 'cover', (s) => s.scene === 'CoverScene');
  const end = Date.now() + 5000;
  const time = (what) => {
    const line = lines.find((entry) => entry.text.startsWith(`slidepuzzle page: ${what} at `));
    return line ? Number(/at ([\d.]+) ms/.exec(line.text)[1]) : null;
  };
  while ((time('first frame drawn') === null || time('cover shown') === null) && Date.now() < end) {
    await new Promise((done) => setTimeout(done, 50));
  }
  return { firstFrame: time('first frame drawn'), cover: time('cover shown') };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const seconds = (ms) => (ms / 1000).toFixed(2);
const mb = (bytes) => (bytes / 1e6).toFixed(1);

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

const over = [];
function report(name, value, budget, unit) {
  const ok = value !== null && value <= budget;
  if (!ok) {
    over.push(name);
  }
  console.log(`${name}: ${value?.toLocaleString('en') ?? 'none'} ${unit} (budget ${budget.toLocaleString('en')} ${unit}) ${ok ? 'ok' : 'OVER'}`);
}

console.log(`site: ${site}`);
report('download', downloadBytes(), budgets.downloadBytes, 'bytes');

const session = await openBrowser(['--enable-precise-memory-info']);
let mostMemory = 0;
try {
  const context = await session.browser.createBrowserContext();
  const { page, lines } = await openPage(context);
  const url = session.url('?args=--verbose');
  const first = await startUp(page, lines, () => page.goto(url));
  console.log(`first visit: first frame ${first.firstFrame} ms, cover ${first.cover} ms`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const warm = [];
  for (let run = 0; run < runs; ++run) {
    warm.push(await startUp(page, lines, () => page.reload()));
  }
  console.log(`warm reloads: first frame ${warm.map((r) => r.firstFrame).join(', ')} ms; cover ${warm.map((r) => r.cover).join(', ')} ms`);
  report('first frame drawn (median of warm reloads)', median(warm.map((r) => r.firstFrame)), budgets.firstFrameMs, 'ms');
  report('cover shown (median of warm reloads)', median(warm.map((r) => r.cover)), budgets.coverMs, 'ms');
  await context.close();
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
    console.log(`still cover (${cover.screen.w} x ${cover.screen.h}, sound ${audio}), 5 s: traced ${still.tasks} tasks,` +
                ` ${(100 * still.busy / still.wall).toFixed(2)} %, longest ${still.longest.toFixed(1)} ms`);
    report('still cover, main thread busy (task duration)', Number((100 * (after - before) / 5).toFixed(2)), budgets.stillPercent, '%');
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
    console.log(`  most memory ${mb(memory.sum)} MB (wasm heap ${mb(memory.wasm)} MB, JavaScript heap in use ${mb(memory.js)} MB)`);
    report('long tasks while the pattern data is built', build.longTasks.length, budgets.longTasks, 'tasks');
    mostMemory = Math.max(mostMemory, memory.sum);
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
    console.log(`  most memory ${mb(memory.sum)} MB (wasm heap ${mb(memory.wasm)} MB, JavaScript heap in use ${mb(memory.js)} MB)`);
    report('long tasks through two 4 x 4 games with hints', games.longTasks.length, budgets.longTasks, 'tasks');
    mostMemory = Math.max(mostMemory, memory.sum);
    await page.close();
  }
  report('memory, wasm heap and JavaScript heap in use (the most seen)', mostMemory, budgets.memoryBytes, 'bytes');
} finally {
  await session.close();
}
process.exitCode = over.length === 0 ? 0 : 1;
