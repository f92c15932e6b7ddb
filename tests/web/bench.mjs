// The web build's figures: what a phone downloads (gzipped, as the server sends it) and how long a
// fresh page takes to show the main menu in headless Chromium.
//   node bench.mjs [--runs N]      (make bench-web)
// The browser test runs measure() once, briefly, so the benchmark keeps working.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { serve } from '../../scripts/web-server.mjs';
import { launchPhone, openPhonePage } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kDownloadTarget = 8 * 1024 * 1024;

export async function downloadSize(buildDir) {
  const sizes = {};
  for (const name of ['fistfall.wasm', 'fistfall.data', 'fistfall.js', 'index.html']) {
    sizes[name] = zlib.gzipSync(await readFile(path.join(buildDir, name)), { level: 9 }).length;
  }
  return { ...sizes, wasmAndData: sizes['fistfall.wasm'] + sizes['fistfall.data'] };
}

// Milliseconds from the start of the page's navigation to the main menu's first drawn frames, with a
// fresh browser profile (nothing cached, no saves).
export async function timeToMenu(url) {
  const chrome = await launchPhone();
  try {
    const { page } = await openPhonePage(chrome.browser);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.fistfallTest && Module.fistfallTest.state().frame >= 2,
                               { timeout: 120000, polling: 'raf' });
    return await page.evaluate(() => performance.now());
  } finally {
    await chrome.close();
  }
}

export async function measure(buildDir, runs = 1) {
  const served = await serve(buildDir, { port: 0 });
  try {
    const times = [];
    for (let i = 0; i < runs; ++i) times.push(await timeToMenu(served.url));
    return { download: await downloadSize(buildDir), times };
  } finally {
    served.server.close();
  }
}

function megabytes(bytes) {
  return (bytes / (1024 * 1024)).toFixed(2) + ' MB';
}

async function main(argv) {
  const runsFlag = argv.indexOf('--runs');
  const runs = runsFlag >= 0 ? Number.parseInt(argv[runsFlag + 1], 10) : 5;
  if (!(runs > 0)) throw new Error('--runs needs a positive count');
  const buildDir = process.env.FISTFALL_WEB_BUILD || path.resolve(here, '../../build-web');
  const { download, times } = await measure(buildDir, runs);
  const sorted = [...times].sort((a, b) => a - b);
  console.log('Download, gzipped:');
  for (const [name, bytes] of Object.entries(download)) {
    if (name !== 'wasmAndData') console.log(`  ${name.padEnd(14)} ${megabytes(bytes)}`);
  }
  const verdict = download.wasmAndData <= kDownloadTarget ? 'within' : 'OVER';
  console.log(`  wasm + data    ${megabytes(download.wasmAndData)} (${verdict} the ${megabytes(kDownloadTarget)} target)`);
  console.log(`Time to the main menu, fresh page, ${runs} run${runs === 1 ? '' : 's'}:`);
  console.log(`  median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms, best ${sorted[0].toFixed(0)} ms, ` +
              `worst ${sorted[sorted.length - 1].toFixed(0)} ms`);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`bench-web: ${error.message}`);
    process.exit(1);
  });
}
