// Waiting for a key: no animation for the browser to run, the cursor blinks
// by a redraw of its cell on a timer, stops once it has stood still for ten
// seconds, and stands still under reduced motion.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { eachBrowser } from './harness.mjs';

// The cursor cell's pixels sampled every 40 ms for `ms`: the distinct looks
// seen, each as the sum of its pixel values (the lit cursor the largest).
const cursorLooks = (page, ms) => page.evaluate(async (ms) => {
  const { row, col } = window.vantrixTest.cursor();
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d');
  const w = canvas.width / 80;
  const h = canvas.height / 25;
  const looks = new Set();
  for (let t = 0; t < ms; t += 40) {
    const data = ctx.getImageData(Math.floor((col - 1) * w), Math.floor((row - 1) * h), Math.ceil(w), Math.ceil(h)).data;
    looks.add(data.reduce((sum, v) => sum + v, 0));
    await new Promise((r) => setTimeout(r, 40));
  }
  return [...looks].sort((a, b) => a - b);
}, ms);

async function onField(ctx) {
  await ctx.open('?program=finance');
  await ctx.showing('FINANCE MENU');
  await ctx.typeLine('a');
  await ctx.showing('SIMPLE INTEREST');
  await ctx.page.waitForFunction(() => window.vantrixTest.cursor().visible);
}

eachBrowser('waiting for a key', (ctx) => {
  test('no animation runs while a program waits; the cursor blinks by redrawing its cell', async () => {
    await onField(ctx);
    assert.equal(await ctx.page.evaluate(() => document.getAnimations().length), 0, 'no CSS animation');
    const blinking = await cursorLooks(ctx.page, 700);
    assert.equal(blinking.length, 2, 'the cursor cell on and off');
    // Still for ten seconds, it stops blinking, and shows.
    await new Promise((r) => setTimeout(r, 10000));
    assert.deepEqual(await cursorLooks(ctx.page, 700), [blinking[1]], 'no redraw once the cursor has stood still');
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
