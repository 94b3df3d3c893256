// Phones, tablets and small windows: on-screen PC keys, the soft keyboard,
// the screen as large as fits (and readable when shrunk), and the way back
// to the chooser.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { TIMEOUT, eachBrowser } from './harness.mjs';

const KEY_NAMES = ['Esc', 'F1', 'F2', 'F3', 'Ins', 'Del', 'Home', 'End', 'Ctrl+End', 'Backspace', 'Enter',
  'Up', 'Down', 'Left', 'Right'];

// The accessible names of the shown on-screen keys.
const keyNames = (page) => page.$$eval('#keys button', (buttons) => buttons
  .filter((b) => !b.hidden).map((b) => b.getAttribute('aria-label') || b.textContent));

const rect = (page, selector) => page.$eval(selector, (el) => {
  const { left, top, width, height, right, bottom } = el.getBoundingClientRect();
  return { left, top, width, height, right, bottom };
});

// A page emulating a touch device; null (the test skipped) where the
// browser cannot emulate a touch screen.
async function touchPage(ctx, t, device) {
  const page = await ctx.browser.newPage();
  let why = 'no touch screen to the page';
  try {
    await page.emulate(device);
    await page.goto(ctx.url);
    if (await page.evaluate(() => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches)) return page;
  } catch (error) {
    why = error.message;
  }
  await page.close();
  t.skip(`${ctx.name} cannot emulate a touch device here: ${why}`);
  return null;
}

eachBrowser('touch and small screens', (ctx) => {
  test('a landscape phone: PC keys beside the screen, a tap brings up the soft keyboard, typed text reaches the program', async (t) => {
    const page = await touchPage(ctx, t, KnownDevices['iPhone 13 landscape']);
    if (!page) return;
    try {
      await ctx.open('', page);
      await page.tap('#choose-finance');
      await ctx.showing('FINANCE MENU', page);
      const names = await keyNames(page);
      for (const name of KEY_NAMES) assert.ok(names.includes(name), `an on-screen key named ${name}: ${names}`);
      await page.tap('#screen');
      assert.deepEqual(await page.evaluate(() => [document.activeElement.tagName, document.activeElement.id]),
        ['TEXTAREA', 'typing'], 'the tap focuses a text input, which brings up the soft keyboard');
      await page.keyboard.sendCharacter('c');
      await page.tap('#keys button[data-key="Enter"]');
      await ctx.showing('YEARS TO DOUBLE', page);
      // The screen as large as fits beside the keys.
      const screen = await rect(page, '#screen');
      const keys = await rect(page, '#keys');
      const { width, height } = page.viewport();
      assert.ok(screen.right <= keys.left + 0.5, 'the keys beside the screen');
      assert.ok(screen.height >= height - 1 || screen.width >= width - keys.width - 1,
        `the screen ${screen.width}x${screen.height} fills ${width}x${height} beside the keys`);
      assert.equal(await page.$eval('#turn', (el) => el.hidden), true);
      // On-screen Esc ends the program as the key does.
      await page.tap('#keys button[data-key="Esc"]');
      await ctx.backAtChooser(page);
    } finally {
      await page.close();
    }
  });

  test('text composed with an input method reaches the program once composed', async (t) => {
    if (ctx.name !== 'chromium') {
      t.skip('composition is driven through the DevTools protocol, which only Chromium has');
      return;
    }
    const page = await touchPage(ctx, t, KnownDevices['iPhone 13 landscape']);
    if (!page) return;
    try {
      await ctx.open('?program=finance', page);
      await ctx.showing('FINANCE MENU', page);
      await page.tap('#screen');
      const cdp = await page.createCDPSession();
      try {
        await cdp.send('Input.imeSetComposition', { text: 'c', selectionStart: 1, selectionEnd: 1 });
        assert.equal((await page.evaluate(() => window.vantrixTest.text())).some((row) => row.includes('[c]')), false,
          'nothing typed while composing');
        await cdp.send('Input.insertText', { text: 'c' });
      } finally {
        await cdp.detach();
      }
      await page.tap('#keys button[data-key="Enter"]');
      await ctx.showing('YEARS TO DOUBLE', page);
    } finally {
      await page.close();
    }
  });

  test('a portrait phone suggests turning it', async (t) => {
    const page = await touchPage(ctx, t, KnownDevices['iPhone 13']);
    if (!page) return;
    try {
      await ctx.open('?program=finance', page);
      await ctx.showing('FINANCE MENU', page);
      assert.equal(await page.$eval('#turn', (el) => !el.hidden && el.getClientRects().length > 0), true);
    } finally {
      await page.close();
    }
  });

  test('on a desktop the PC keys are behind a toggle', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    assert.equal(await ctx.page.$eval('#keys', (el) => el.hidden), true);
    await ctx.page.click('#keys-toggle');
    assert.deepEqual((await keyNames(ctx.page)).slice(0, KEY_NAMES.length).sort(), [...KEY_NAMES].sort());
    await ctx.page.click('#keys button[data-key="F1"]');  // F1 computes nothing on the menu: a beep
    await ctx.page.waitForFunction(() => window.vantrixTest.tones().some((t) => t.hertz === 800), { timeout: TIMEOUT });
    await ctx.page.click('#keys-toggle');
  });

  test('the page\'s controls cost the screen no whole scale step', async () => {
    await ctx.page.setViewport({ width: 1280, height: 800 });
    try {
      await ctx.open('?program=finance');
      await ctx.showing('FINANCE MENU');
      const screen = await rect(ctx.page, '#screen');
      assert.equal(screen.width, 1280);
      assert.equal(screen.height, 800);
      assert.equal(await ctx.page.$eval('#back', (el) => el.getClientRects().length > 0), true, 'the controls stay in view');
    } finally {
      await ctx.page.setViewport({ width: 800, height: 600 });
    }
  });

  test('a screen shrunk below one pixel each keeps every pixel row (drawn at the size, not rows dropped)', async () => {
    const shotAt = async (width, height) => {
      await ctx.page.setViewport({ width, height });
      await ctx.open('?program=finance');
      await ctx.showing('FINANCE MENU');
      await ctx.page.keyboard.type('e');  // a worksheet letter: its text in the menu's choice field
      await ctx.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return (await ctx.page.$('#screen')).screenshot({ encoding: 'base64' });
    };
    try {
      const full = await shotAt(700, 460);
      const half = await shotAt(320, 320);
      // The half-size picture against the full one averaged over 2x2 pixels.
      const result = await ctx.page.evaluate(async (a, b) => {
        const load = async (data) => {
          const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const c2d = canvas.getContext('2d');
          c2d.drawImage(bitmap, 0, 0);
          return c2d.getImageData(0, 0, bitmap.width, bitmap.height);
        };
        const [x, y] = [await load(a), await load(b)];
        if (x.width !== 2 * y.width || x.height !== 2 * y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
        let far = 0;
        for (let row = 0; row < y.height; row++) {
          for (let col = 0; col < y.width; col++) {
            for (let k = 0; k < 3; k++) {
              let sum = 0;
              for (const [dy, dx] of [[0, 0], [0, 1], [1, 0], [1, 1]]) sum += x.data[((2 * row + dy) * x.width + 2 * col + dx) * 4 + k];
              if (Math.abs(sum / 4 - y.data[(row * y.width + col) * 4 + k]) > 60) far++;
            }
          }
        }
        return { far, fraction: far / (y.width * y.height * 3) };
      }, full, half);
      assert.equal(result.size, undefined, result.size);
      assert.ok(result.fraction < 0.003, `${result.far} values far from the 2x2 average: rows or columns dropped`);
    } finally {
      await ctx.page.setViewport({ width: 800, height: 600 });
    }
  });

  test('the chooser is reached by a visible control and by the browser\'s Back', async () => {
    await ctx.open('');
    await ctx.page.click('#choose-finance');
    await ctx.showing('FINANCE MENU');
    await ctx.page.goBack();
    await ctx.backAtChooser();
    assert.equal(new URL(ctx.page.url()).origin, new URL(ctx.url).origin, 'Back stays on the page');
    // Opened directly, Back still goes to the chooser.
    await ctx.open('?program=zorivan');
    await ctx.showing('ARE YOU READY TO PROCEED');
    await ctx.page.goBack();
    await ctx.backAtChooser();
    await ctx.page.keyboard.press('Digit2');
    await ctx.showing('FINANCE MENU');
    assert.equal(await ctx.page.$eval('#back', (el) => el.textContent), 'Programs');
    await ctx.page.click('#back');
    await ctx.backAtChooser();
    assert.ok((await ctx.text()).every((row) => row.trim() === ''));
  });
});
