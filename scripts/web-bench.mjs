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
// Prints each figure beside its budget and exits 1 when one is over it.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

import { openBrowser, openPage, site, waitForState } from '../tests/web/browser.mjs';

const budgets = { downloadBytes: 2_000_000, firstFrameMs: 300, coverMs: 800 };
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

const session = await openBrowser();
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
} finally {
  await session.close();
}
process.exitCode = over.length === 0 ? 0 : 1;
