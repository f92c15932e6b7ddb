// Headless Chromium on the served browser build, as a phone: portrait, touch, a fresh profile.
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kPhone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';

export async function launchPhone() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'fistfall-web-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    // WebGL 2 on the CPU (SwiftShader): the machines running this have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const close = async () => {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page with the phone's viewport that records every console error and uncaught exception.
export async function openPhonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: kPhone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36',
  });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`${request.url()}: ${request.failure()?.errorText}`));
  return { page, errors };
}

// Waits until the game runs and has drawn `frames` more frames; returns its state.
export async function waitForFrames(page, frames, timeout = 120000) {
  await page.waitForFunction(() => window.Module && Module.fistfallTest, { timeout, polling: 100 });
  const start = await gameState(page);
  await page.waitForFunction((f) => Module.fistfallTest.state().frame >= f, { timeout, polling: 100 },
                             start.frame + frames);
  return gameState(page);
}

export function gameState(page) {
  return page.evaluate(() => Module.fistfallTest.state());
}

// The page's pixels as RGBA rows, one per CSS pixel (enough to find buttons and colours, and quick).
export async function screenPixels(page) {
  const clip = { x: 0, y: 0, width: kPhone.width, height: kPhone.height, scale: 1 / kPhone.deviceScaleFactor };
  const png = await page.screenshot({ type: 'png', clip, captureBeyondViewport: false });
  const decoded = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, Buffer.from(png).toString('base64'));
  return decoded;
}

// The centre (in CSS pixels) and size of the pixels matching `test`, within `area` fractions of the screen.
export function findColour(pixels, test, area = { top: 0, bottom: 1 }) {
  const scale = pixels.width / kPhone.width;
  let count = 0;
  let sx = 0;
  let sy = 0;
  for (let y = Math.floor(area.top * pixels.height); y < Math.floor(area.bottom * pixels.height); ++y) {
    for (let x = 0; x < pixels.width; ++x) {
      const i = (y * pixels.width + x) * 4;
      if (!test(pixels.data[i], pixels.data[i + 1], pixels.data[i + 2])) continue;
      ++count;
      sx += x;
      sy += y;
    }
  }
  if (count === 0) return null;
  return { x: sx / count / scale, y: sy / count / scale, share: count / (pixels.width * pixels.height) };
}

// How many distinct colours (to 4 bits a channel) the screen shows: a blank or one-colour page has few.
export function colourCount(pixels) {
  const seen = new Set();
  for (let i = 0; i < pixels.data.length; i += 4) {
    seen.add((pixels.data[i] >> 4) << 8 | (pixels.data[i + 1] >> 4) << 4 | pixels.data[i + 2] >> 4);
  }
  return seen.size;
}

// A one-finger drag through the DevTools protocol's touch events, as a phone's screen sends them.
export async function touchDrag(page, from, to, { steps = 20, holdFrames = 40 } = {}) {
  const session = await page.createCDPSession();
  const send = (type, point) =>
    session.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
  await send('touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await send('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
  // Held at the end: the runner keeps steering while the finger stays down.
  for (let i = 0; i < holdFrames; ++i) {
    await send('touchMove', to);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
  await send('touchEnd');
  await session.detach();
}
