// Which keys belong to whom while a program runs: the browser keeps its
// own shortcuts, the programs the keys they give meaning to; a character
// code page 437 cannot show is refused with the beep.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { eachBrowser } from './harness.mjs';

const ctrl = { ctrlKey: true };
const BROWSER_KEYS = [
  ['F5', 'F5'], ['F5', 'F5', ctrl], ['KeyR', 'r', ctrl], ['KeyL', 'l', ctrl], ['KeyT', 't', ctrl],
  ['KeyW', 'w', ctrl], ['KeyN', 'n', ctrl], ['Tab', 'Tab', ctrl], ['Tab', 'Tab'], ['F10', 'F10'],
  ['F11', 'F11'], ['F12', 'F12'], ['KeyI', 'I', { ctrlKey: true, shiftKey: true }],
  ['ArrowLeft', 'ArrowLeft', { altKey: true }], ['ArrowRight', 'ArrowRight', { altKey: true }],
  ['Equal', '=', ctrl], ['Minus', '-', ctrl], ['Digit0', '0', ctrl], ['KeyV', 'v', ctrl],
  ['KeyV', 'V', { ctrlKey: true, shiftKey: true }], ['Insert', 'Insert', { shiftKey: true }],
];
// On the finance menu; none of them ends the program (Ctrl+C first: after
// a refused key's beep it would be the Break that ends it).
const PROGRAM_KEYS = [
  ['KeyC', 'c', ctrl], ['KeyA', 'a'], ['Digit7', '7'], ['Comma', ','], ['Backspace', 'Backspace'], ['F1', 'F1'],
  ['F2', 'F2'], ['F3', 'F3'], ['Insert', 'Insert'], ['Delete', 'Delete'], ['ArrowUp', 'ArrowUp'],
  ['ArrowDown', 'ArrowDown'], ['ArrowLeft', 'ArrowLeft'], ['ArrowRight', 'ArrowRight'], ['Home', 'Home'],
  ['End', 'End'], ['End', 'End', ctrl], ['Enter', 'Enter'],
];

eachBrowser('keys', (ctx) => {
  test('the browser keeps its shortcuts; the programs keep their keys', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    for (const [code, key, mods] of BROWSER_KEYS) {
      assert.equal(await ctx.taken(code, key, mods), false, `${JSON.stringify(mods || {})} ${code} left to the browser`);
    }
    for (const [code, key, mods] of PROGRAM_KEYS) {
      assert.equal(await ctx.taken(code, key, mods), true, `${JSON.stringify(mods || {})} ${code} taken by the program`);
    }
    assert.equal(await ctx.program(), 'finance');
    assert.equal(await ctx.taken('Escape', 'Escape'), true);
    await ctx.backAtChooser();
    assert.equal(new URL(ctx.page.url()).search, '', 'the ended program\'s address goes, so a reload stays at the chooser');
  });

  test('a character code page 437 cannot show is refused with the beep, typed or pasted', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    const before = await ctx.beeps();
    assert.equal(await ctx.taken('KeyE', '€'), true, 'the euro sign taken, not left to the page');
    await ctx.waitBeeps(before + 1);
    await ctx.paste('😀');
    await ctx.waitBeeps(before + 2);
  });

  test('pasted text longer than the page\'s buffer is typed whole', async () => {
    await ctx.open('?program=zorivan');
    await ctx.showing('ARE YOU READY TO PROCEED');
    // 1100 four-byte characters (each refused), then the answer.
    await ctx.paste(`${'😀'.repeat(1100)}Y\r`);
    await ctx.showing('Are you ready to play');
  });

  test('a fullscreen button asks the browser for fullscreen', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    await ctx.page.evaluate(() => {
      document.documentElement.requestFullscreen = () => {
        window.fullscreenAsked = true;
        return Promise.resolve();
      };
    });
    assert.equal(await ctx.page.$eval('#fullscreen', (b) => b.textContent), 'Fullscreen');
    await ctx.page.click('#fullscreen');
    assert.equal(await ctx.page.evaluate(() => window.fullscreenAsked), true);
    assert.equal(await ctx.page.evaluate(() => document.activeElement.id), 'typing', 'the keys go to the program again');
  });
});
