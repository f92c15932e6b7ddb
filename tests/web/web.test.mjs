// The browser build on a phone-sized, touch-screen headless Chromium: the main menu draws, PLAY
// starts the level, a finger drag moves the runner, and a reload resumes with the saved progress.
// Also measures the first start (`make bench-web` prints the figures; here it runs once).
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/web-server.mjs';
import { colourCount, findColour, gameState, kPhone, launchPhone, openPhonePage, screenPixels, touchDrag,
         waitForFrames } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.FISTFALL_WEB_BUILD || path.resolve(here, '../../build-web');

// The menu's PLAY button is orange; its title is yellow; the first launch's consent prompt has a
// blue Accept button.
const isPlayOrange = (r, g, b) => r > 220 && g > 90 && g < 160 && b < 70;
const isAcceptBlue = (r, g, b) => r < 100 && g > 130 && g < 190 && b > 220;
const isTitleYellow = (r, g, b) => r > 220 && g > 170 && b < 90;

let served;
let chrome;

before(async () => {
  served = await serve(buildDir, { port: 0 });
  chrome = await launchPhone();
});

after(async () => {
  await chrome?.close();
  served?.server.close();
});

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

test('a phone plays the web build: menu, PLAY, drag, and a reload keeps the progress', async () => {
  const { page, errors } = await openPhonePage(chrome.browser);
  await page.goto(served.url);
  await waitForFrames(page, 30);

  // A fresh phone is asked for consent first, over the menu.
  const accept = findColour(await screenPixels(page), isAcceptBlue, { top: 0.45, bottom: 0.8 });
  assert.ok(accept, 'no consent prompt on the first launch');
  await page.touchscreen.tap(accept.x, accept.y);
  await waitForFrames(page, 30);

  // The main menu, drawn by WebGL 2: a full picture with PLAY at the bottom and the title above it.
  let pixels = await screenPixels(page);
  assert.ok(colourCount(pixels) > 200, `the menu shows ${colourCount(pixels)} colours: nothing drawn?`);
  const play = findColour(pixels, isPlayOrange, { top: 0.6, bottom: 1 });
  assert.ok(play && play.share > 0.01, 'no PLAY button in the lower part of the screen');
  assert.ok(findColour(pixels, isTitleYellow, { top: 0.3, bottom: 0.65 }), 'no title on the menu');
  assert.ok((await gameState(page)).runner, 'the level waits behind the menu with its runner');

  // PLAY: the menu goes, the level is played.
  await page.touchscreen.tap(play.x, play.y);
  const playing = await waitForFrames(page, 60);
  pixels = await screenPixels(page);
  assert.ok(!(findColour(pixels, isPlayOrange, { top: 0.6, bottom: 1 })?.share > 0.01), 'the menu stayed after PLAY');

  // Left alone the runner stands; a drag upwards on the screen runs it forward.
  const still = await waitForFrames(page, 30);
  assert.ok(distance(playing.runner, still.runner) < 0.25, `the runner moved untouched: ${still.runner}`);
  await touchDrag(page, { x: 180, y: 560 }, { x: 180, y: 440 });
  const moved = await gameState(page);
  assert.ok(distance(still.runner, moved.runner) > 1, `the drag moved the runner only ${distance(still.runner, moved.runner)}`);

  // Progress is saved to the browser's storage: finish the level as the debug options do, let the
  // save reach IndexedDB, reload, and the game resumes with those coins at that level.
  const before = await gameState(page);
  const keptBefore = await page.evaluate(() => Module.fistfallTest.savesKept());
  assert.ok(await page.evaluate(() => Module.fistfallTest.finishLevel()), 'no level to finish');
  await page.waitForFunction(
    (level, kept) => {
      const t = Module.fistfallTest;
      return t.state().level !== level && t.savesKept() > kept && !t.syncing();
    },
    { timeout: 60000, polling: 100 }, before.level, keptBefore);
  const saved = await gameState(page);
  assert.ok(saved.coins >= before.coins, `finishing the level took coins: ${before.coins} -> ${saved.coins}`);

  await page.reload();
  const resumed = await waitForFrames(page, 30);
  assert.equal(findColour(await screenPixels(page), isAcceptBlue, { top: 0.45, bottom: 0.8 }), null,
               'the consent answer was not kept');
  assert.equal(resumed.level, saved.level, 'the reload lost the level');
  assert.equal(resumed.coins, saved.coins, 'the reload lost the coins');
  assert.deepEqual(errors, [], 'the page logged errors');
  await page.close();
});

test('a browser that refuses storage still plays, from the defaults, and follows a turn of the phone', async () => {
  const { page, errors } = await openPhonePage(chrome.browser);
  const warnings = [];
  page.on('console', (message) => {
    if (['warn', 'warning'].includes(message.type())) warnings.push(message.text());
  });
  // As in a private window that offers no IndexedDB.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  await page.goto(served.url);
  const state = await waitForFrames(page, 30);
  assert.equal(state.coins, 5, "the coins are not a new player's (content/persistence/DataModel.json)");
  assert.equal(state.level, 0);
  assert.ok(warnings.some((w) => w.includes('saves are off')), `no word about the saves: ${warnings}`);
  assert.ok(findColour(await screenPixels(page), isAcceptBlue, { top: 0.45, bottom: 0.8 }), 'no first-launch prompt');
  assert.deepEqual(state.screen, [kPhone.width * kPhone.deviceScaleFactor, kPhone.height * kPhone.deviceScaleFactor]);

  // Turned to landscape: the game keeps a portrait column as tall as the screen, in device pixels.
  await page.setViewport({ ...kPhone, width: kPhone.height, height: kPhone.width, isLandscape: true });
  const turned = await waitForFrames(page, 10);
  const column = Math.round((kPhone.width * 9) / 16) * kPhone.deviceScaleFactor;
  assert.ok(Math.abs(turned.screen[0] - column) <= 2 && turned.screen[1] === kPhone.width * kPhone.deviceScaleFactor,
            `the canvas did not follow the turn: ${turned.screen}`);
  assert.deepEqual(errors, [], 'the page logged errors');
  await page.close();
});

test('the download-size and time-to-menu benchmark runs', async () => {
  const { measure, kDownloadTarget } = await import('./bench.mjs');
  const { download, times } = await measure(buildDir, 1);
  assert.ok(download.wasmAndData > 0 && download.wasmAndData < 4 * kDownloadTarget, `odd size ${download.wasmAndData}`);
  assert.equal(times.length, 1);
  assert.ok(times[0] > 0);
});
