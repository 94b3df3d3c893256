// Waiting for a key: no animation for the browser to run, the cursor blinks
// by a redraw of its cell on a timer, at most twice a second (each blink is a
// frame to draw), stops once it has stood still for ten seconds, and stands
// still without the keyboard and under reduced motion; the audio rests
// between tones.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { eachBrowser } from './harness.mjs';

// The cursor cell's pixels sampled every 40 ms for `ms`: the distinct looks
// seen, each as the sum of its pixel values (the lit cursor the largest),
// and how often the look changed.
const cursorSamples = (page, ms) => page.evaluate(async (ms) => {
  const { row, col } = window.vantrixTest.cursor();
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d');
  const w = canvas.width / 80;
  const h = canvas.height / 25;
  const looks = new Set();
  let changes = 0;
  let last = null;
  for (let t = 0; t < ms; t += 40) {
    const data = ctx.getImageData(Math.floor((col - 1) * w), Math.floor((row - 1) * h), Math.ceil(w), Math.ceil(h)).data;
    const look = data.reduce((sum, v) => sum + v, 0);
    if (last !== null && look !== last) changes++;
    last = look;
    looks.add(look);
    await new Promise((r) => setTimeout(r, 40));
  }
  return { looks: [...looks].sort((a, b) => a - b), changes };
}, ms);
const cursorLooks = async (page, ms) => (await cursorSamples(page, ms)).looks;

async function onField(ctx) {
  await ctx.open('?program=finance');
  await ctx.showing('FINANCE MENU');
  await ctx.typeLine('a');
  await ctx.showing('SIMPLE INTEREST');
  await ctx.page.waitForFunction(() => window.vantrixTest.cursor().visible);
}

// A new page on the finance menu after one refused key (a beep), recording
// every audio context the page makes in window.audioContexts. `silent`: the
// contexts never leave "suspended", as in a browser without audio output.
async function beepedPage(ctx, { silent = false } = {}) {
  const page = await ctx.browser.newPage();
  await page.evaluateOnNewDocument((silent) => {
    class Recorded extends window.AudioContext {
      constructor(...args) {
        super(...args);
        window.audioContexts = [...(window.audioContexts || []), this];
      }
    }
    class Silent extends Recorded {
      closedHere = false;
      get state() { return this.closedHere ? 'closed' : 'suspended'; }
      resume() { return new Promise(() => {}); }
      close() {
        this.closedHere = true;
        return super.close();
      }
    }
    window.AudioContext = silent ? Silent : Recorded;
  }, silent);
  await ctx.open('?program=finance', page);
  await ctx.showing('FINANCE MENU', page);
  await page.keyboard.press('F4');
  return page;
}

eachBrowser('waiting for a key', (ctx) => {
  test('no animation runs while a program waits; the cursor blinks by redrawing its cell', async () => {
    await onField(ctx);
    assert.equal(await ctx.page.evaluate(() => document.getAnimations().length), 0, 'no CSS animation');
    const { looks: blinking, changes } = await cursorSamples(ctx.page, 3000);
    assert.equal(blinking.length, 2, 'the cursor cell on and off');
    assert.ok(changes <= 7, `the cursor changed ${changes} times in 3 s: more than twice a second`);
    // Still for ten seconds, it stops blinking, and shows.
    await new Promise((r) => setTimeout(r, 10000));
    assert.deepEqual(await cursorLooks(ctx.page, 700), [blinking[1]], 'no redraw once the cursor has stood still');
  });

  test('without the keyboard the cursor shows steady, and blinks again when the page gets it back', async () => {
    await onField(ctx);
    await ctx.page.evaluate(() => {
      document.hasFocus = () => false;
      window.dispatchEvent(new Event('blur'));
    });
    const away = await cursorLooks(ctx.page, 1500);
    await ctx.page.evaluate(() => {
      delete document.hasFocus;
      window.dispatchEvent(new Event('focus'));
    });
    const back = await cursorLooks(ctx.page, 1500);
    assert.equal(back.length, 2, 'blinking with the keyboard');
    assert.deepEqual(away, [back[1]], 'lit and still without it');
  });

  test('between tones the audio rests, and a tone wakes it', async (t) => {
    const page = await beepedPage(ctx);
    try {
      // The newest context: one that had not started by the time the audio
      // rested is closed, and the beep makes another.
      const state = () => page.evaluate(() => window.audioContexts.map((c) => c.state).join());
      try {
        await page.waitForFunction(() => window.audioContexts?.at(-1)?.state === 'running', { timeout: 5000 });
      } catch {
        t.skip(`${ctx.name} runs no audio here (${await state()})`);
        return;
      }
      await page.waitForFunction(() => window.audioContexts.at(-1).state === 'suspended', { timeout: 5000 })
        .catch(async () => assert.fail(`the audio still ${await state()} after the beep`));
      await page.keyboard.press('F4');
      await page.waitForFunction(() => window.audioContexts.at(-1).state === 'running', { timeout: 5000 });
    } finally {
      await page.close();
    }
  });

  test('audio that cannot start is closed between tones, and the next tone tries again', async () => {
    const page = await beepedPage(ctx, { silent: true });
    try {
      const states = () => page.evaluate(() => (window.audioContexts || []).map((c) => c.state).join());
      await page.waitForFunction(() => window.audioContexts?.every((c) => c.state === 'closed'), { timeout: 5000 })
        .catch(async () => assert.fail(`audio contexts left ${await states()} after the beep`));
      await page.keyboard.press('F4');
      await page.waitForFunction(() => window.audioContexts.length === 2, { timeout: 5000 })
        .catch(async () => assert.fail(`no new context for the second beep: ${await states()}`));
    } finally {
      await page.close();
    }
  });

  test('under prefers-reduced-motion the cursor does not blink', async (t) => {
    try {
      await ctx.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    } catch (error) {
      t.skip(`${ctx.name} cannot emulate reduced motion here: ${error.message}`);
      return;
    }
    try {
      await onField(ctx);
      assert.equal((await cursorLooks(ctx.page, 700)).length, 1);
    } finally {
      await ctx.page.emulateMediaFeatures([]);
    }
  });
});
