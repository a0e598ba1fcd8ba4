// The page as an installable app: its manifest and icons are served, its service worker keeps the
// site (in a cache named after the build, older ones removed), and with the network gone after
// the first visit the game still starts.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { errors, openBrowser, openPage, read, site, waitForState } from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

test('the manifest and its icons are served, and the page names them', async () => {
  const response = await fetch(session.url('manifest.webmanifest'));
  assert.equal(response.status, 200);
  assert.equal(response.headers.get('content-type'), 'application/manifest+json');
  const manifest = await response.json();
  assert.equal(manifest.name, 'Slide Puzzle');
  assert.ok(manifest.short_name.length > 0 && manifest.short_name.length <= 12, manifest.short_name);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
  assert.equal(new URL(manifest.start_url, session.url()).href, session.url());
  const sizes = [];
  for (const icon of manifest.icons) {
    const served = await fetch(new URL(icon.src, session.url()));
    assert.equal(served.headers.get('content-type'), icon.type);
    const { width, height } = pngSize(Buffer.from(await served.arrayBuffer()));
    assert.equal(`${width}x${height}`, icon.sizes);
    sizes.push(width);
  }
  assert.deepEqual(sizes.sort((a, b) => a - b), [192, 512]);

  const { page } = await openPage(session.browser);
  await page.goto(session.url());
  assert.equal(await read(page, "document.querySelector('link[rel=manifest]').href"), session.url('manifest.webmanifest'));
  await page.close();
});

test('after the first visit the game starts with the network gone, from a cache named after the build', async () => {
  const context = await session.browser.createBrowserContext();
  const { page, lines } = await openPage(context);
  // A cache an older build left, made before this build's worker first runs.
  await page.goto(session.url('manifest.webmanifest'));
  await read(page, "caches.open('slidepuzzle-0000000000000000').then(() => true)");
  await page.goto(session.url());
  await waitForState(page, 'cover', (s) => s.scene === 'CoverScene');
  assert.equal(await read(page, 'navigator.serviceWorker.ready.then((r) => r.active.state)'), 'activated');
  const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
  const version = /const version = '([0-9a-f]{16})'/.exec(worker)[1];
  const end = Date.now() + 10_000;
  let names = [];
  while (Date.now() < end) {
    names = await read(page, 'caches.keys()');
    if (names.length === 1) {
      break;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.deepEqual(names, [`slidepuzzle-${version}`], 'the older cache is gone');
  const kept = await read(page, `caches.open('slidepuzzle-${version}').then((c) => c.keys()).then((r) => r.map((q) => new URL(q.url).pathname))`);
  for (const file of ['/', '/index.html', '/page.js', '/slidepuzzle.js', '/slidepuzzle.wasm', '/slidepuzzle.data']) {
    assert.ok(kept.includes(file), `${file} in ${kept}`);
  }

  await page.setOfflineMode(true);
  assert.equal((await page.reload()).fromServiceWorker(), true);
  await waitForState(page, 'cover with no network', (s) => s.scene === 'CoverScene');
  // Any address of the page, flags and all.
  await page.goto(session.url('?args=--verbose'));
  await waitForState(page, 'cover with flags and no network', (s) => s.scene === 'CoverScene');
  assert.ok(lines.some((line) => line.text.startsWith('info: ')), 'the flags were taken');
  assert.deepEqual(errors(lines), []);
  await context.close();
});

// The site's version follows its files: the same files make the same version, any change a new one.
test('the service worker\'s version is a hash of the site\'s files', () => {
  const scratch = mkdtempSync(join(tmpdir(), 'slidepuzzle-site-'));
  try {
    const page = join(scratch, 'page');
    cpSync(join(root, 'app/web'), page, { recursive: true });
    const build = (name) => {
      const out = join(scratch, name);
      const made = spawnSync('cmake', [`-DSITE=${out}`, `-DPAGE=${page}`, `-DGAME=${site}`, `-DICONS=${site}`,
        '-P', join(root, 'cmake/web_site.cmake')], { encoding: 'utf8' });
      assert.equal(made.status, 0, made.stderr);
      return /const version = '([0-9a-f]{16})'/.exec(readFileSync(join(out, 'service-worker.js'), 'utf8'))[1];
    };
    const first = build('a');
    assert.equal(build('b'), first);
    writeFileSync(join(page, 'page.js'), `${readFileSync(join(page, 'page.js'), 'utf8')}\n`);
    assert.notEqual(build('c'), first);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});
