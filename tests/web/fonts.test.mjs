// The fonts the page ships are cut to the game's characters: every character of every string
// table, and those the code puts into texts (digits, punctuation), is in them, so that no text
// shows an empty box. Read from the site's own data file, as the game gets them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { site } from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const fontFolder = '/usr/share/fonts/truetype/';

// The fonts packed in the site's data, by the path the game opens them at.
function shippedFonts() {
  const script = readFileSync(join(site, 'slidepuzzle.js'), 'utf8');
  const data = readFileSync(join(site, 'slidepuzzle.data'));
  const fonts = new Map();
  for (const entry of script.matchAll(/\{"filename":"([^"]+)","start":(\d+),"end":(\d+)/g)) {
    if (entry[1].startsWith(fontFolder)) {
      fonts.set(entry[1].slice(fontFolder.length), data.subarray(Number(entry[2]), Number(entry[3])));
    }
  }
  return fonts;
}

// The code points a font maps to glyphs (fonttools' ttx reads its cmap).
function codePoints(bytes, scratch, name) {
  const file = join(scratch, name.replaceAll('/', '_'));
  writeFileSync(file, bytes);
  const dumped = spawnSync('ttx', ['-q', '-t', 'cmap', '-o', '-', file], { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(dumped.status, 0, `ttx (Debian package fonttools): ${dumped.stderr ?? dumped.error}`);
  return new Set([...dumped.stdout.matchAll(/<map code="0x([0-9a-f]+)"/g)].map((m) => parseInt(m[1], 16)));
}

function strings(value, found = []) {
  if (typeof value === 'string') {
    found.push(value);
  } else if (value && typeof value === 'object') {
    Object.values(value).forEach((item) => strings(item, found));
  }
  return found;
}

test('every character of every string table, and of the texts code makes, is in the fonts the page ships', () => {
  const fonts = shippedFonts();
  assert.deepEqual([...fonts.keys()].sort(),
    ['dejavu/DejaVuSans-Bold.ttf', 'dejavu/DejaVuSans.ttf', 'wqy/wqy-microhei.ttc']);
  const scratch = mkdtempSync(join(tmpdir(), 'slidepuzzle-fonts-'));
  try {
    const regular = codePoints(fonts.get('dejavu/DejaVuSans.ttf'), scratch, 'regular.ttf');
    const bold = codePoints(fonts.get('dejavu/DejaVuSans-Bold.ttf'), scratch, 'bold.ttf');
    const chinese = codePoints(fonts.get('wqy/wqy-microhei.ttc'), scratch, 'cjk.ttc');
    // Cut, not whole: the whole Chinese font maps tens of thousands.
    assert.ok(chinese.size < 2000, `${chinese.size} characters in the Chinese font`);

    // Each text is drawn in the regular or the bold face, and Chinese from the Chinese font.
    const missing = [];
    const check = (where, text) => {
      for (const c of text) {
        const code = c.codePointAt(0);
        if (code < 0x20) {
          continue; // line breaks
        }
        for (const [face, map] of [['regular', regular], ['bold', bold]]) {
          if (!map.has(code) && !chinese.has(code)) {
            missing.push(`${where}: "${c}" (U+${code.toString(16).toUpperCase()}) in ${face}`);
          }
        }
      }
    };
    const tables = join(root, 'content/resources/localization');
    const files = readdirSync(tables).filter((name) => name.endsWith('.json'));
    assert.ok(files.length >= 2, files.join(', '));
    for (const name of files) {
      strings(JSON.parse(readFileSync(join(tables, name), 'utf8')).texts).forEach((text) => check(name, text));
    }
    // Numbers, clocks ("12:34.5"), counts and the ad overlay's marks.
    check('code', '0123456789:.-+/%()· ×✕');
    assert.deepEqual(missing, []);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});
