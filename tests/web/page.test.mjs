// The web page in headless Chromium and Firefox: both programs driven by
// real key presses and read back through window.vantrixTest; the pictures
// compared with reference images kept beside this file.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { TIMEOUT, eachBrowser } from './harness.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const REFERENCE = join(HERE, 'reference');
// Tableau slots: name, row and column of the card's top left corner.
const SLOTS = [['Q1', 2, 10], ['Q2', 2, 20], ['Q3', 2, 30], ['W1', 10, 10], ['W2', 10, 20],
  ['W3', 10, 30], ['E1', 18, 10], ['E2', 18, 20], ['E3', 18, 30]];
const POINTS = { A: 1, T: 10, J: 15, Q: 25, K: 35, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 7, 8: 8, 9: 9 };

// The card at a slot as rank letter and suit glyph, from the screen text.
function cardAt(rows, row, col) {
  return { rank: rows[row - 1][col], suit: rows[row + 1][col + 2] };
}

function findPlay(cards) {
  const names = Object.keys(cards);
  const points = (n) => POINTS[cards[n].rank];
  for (let i = 0; i < names.length; i++) {
    for (let j = i + 1; j < names.length; j++) {
      if (points(names[i]) + points(names[j]) === 11) return [names[i], names[j], ''];
      for (let k = j + 1; k < names.length; k++) {
        if (points(names[i]) + points(names[j]) + points(names[k]) === 75) return [names[i], names[j], names[k]];
      }
    }
  }
  return null;
}

// The screen's canvas as PNG, compared with the reference by a tolerant pixel
// check in the page itself (the blinking cursor and small rendering
// differences stay under the limits). With VANTRIX_UPDATE_REFERENCE=1 the
// reference is written instead.
async function matchesReference(page, name) {
  const shot = await (await page.$('#frame')).screenshot({ encoding: 'base64' });
  const file = join(REFERENCE, `${name}.png`);
  if (process.env.VANTRIX_UPDATE_REFERENCE === '1') {
    writeFileSync(file, Buffer.from(shot, 'base64'));
    return;
  }
  const reference = readFileSync(file).toString('base64');
  const result = await page.evaluate(async (a, b) => {
    const load = async (data) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(...[0, 1, 2].map((k) => Math.abs(x.data[i + k] - y.data[i + k])));
      if (d > 24) differing++;
    }
    return { differing, fraction: differing / (x.width * x.height) };
  }, shot, reference);
  assert.equal(result.size, undefined, `${name}: picture size ${result.size}`);
  assert.ok(result.fraction < 0.005, `${name}: ${result.differing} pixels differ from the reference`);
}

eachBrowser('the web page', (ctx) => {
  const { open, showing, text, program, cursor, tones, typeLine, backAtChooser } = ctx;
  test('the chooser starts each program and ?program= starts one directly', async () => {
    await open();
    assert.equal(await program(), 'chooser');
    await ctx.page.keyboard.press('Digit2');
    await showing('FINANCE MENU');
    assert.equal(await program(), 'finance');
    await open('?program=zorivan');
    await showing('ARE YOU READY TO PROCEED');
    assert.equal(await program(), 'zorivan');
    const rows = await text();
    assert.equal(rows.length, 25);
    assert.ok(rows.every((row) => row.length === 80), 'every row 80 characters');
  });

  test('finance: a worksheet computed by key presses, insert mode, refused keys, Esc back to the chooser', async () => {
    await open('?program=finance');
    await showing('FINANCE MENU');
    await matchesReference(ctx.page, 'finance_menu');
    // A key the menu does not take: the choice is cleared with a beep.
    await ctx.page.keyboard.press('F4');
    await ctx.page.waitForFunction(() => window.vantrixTest.tones().some((t) => t.hertz === 800), { timeout: TIMEOUT });
    await typeLine('a');
    await showing('SIMPLE INTEREST');
    assert.equal((await cursor()).shape, 'block', 'overwrite mode: a full block');
    await ctx.page.keyboard.press('Insert');
    await ctx.page.waitForFunction(() => window.vantrixTest.cursor().shape === 'half', { timeout: TIMEOUT });
    await ctx.page.keyboard.press('Insert');
    await ctx.page.waitForFunction(() => window.vantrixTest.cursor().shape === 'block', { timeout: TIMEOUT });
    await typeLine('1000');
    await typeLine('8');
    await ctx.page.keyboard.type('10');
    await ctx.page.keyboard.press('F1');
    await showing('Total Amount =  1800  Dollars');
    const rows = await text();
    assert.equal(rows[19].trimEnd(), `${' '.repeat(24)}Total Amount =  1800  Dollars`);
    assert.equal(rows[13].slice(39, 49), '1000      ');
    assert.deepEqual(await ctx.page.evaluate(() => window.vantrixTest.cell(14, 40)), { ch: '1', fg: 1, bg: 0 });
    const title = rows[0].search(/\S/) + 1;
    assert.deepEqual(await ctx.page.evaluate((c) => window.vantrixTest.cell(1, c), title),
      { ch: rows[0][title - 1], fg: 0, bg: 7 }, 'the title bar black on white');
    await ctx.page.keyboard.press('Escape');
    await backAtChooser();
  });

  test('finance: pasted text types keys; the hand-over to VX says it is not here', async () => {
    await open('?program=finance');
    await showing('FINANCE MENU');
    await ctx.paste('c\r\n');
    await showing('YEARS TO DOUBLE');
    await ctx.page.keyboard.press('Escape');
    await backAtChooser();
    await ctx.page.keyboard.press('Digit2');
    await showing('FINANCE MENU');
    await typeLine('m');
    await backAtChooser();
    const message = await ctx.page.$eval('#message', (el) => el.textContent);
    assert.match(message, /VX is the suite's menu program; it is not part of this web page/);
    assert.ok((await text()).every((row) => row.trim() === ''), 'the menu went with the program');
  });

  test('keys typed while the program is still loading are kept and taken in order', async () => {
    const slow = await ctx.browser.newPage();
    try {
      // finance.wasm held back until the keys are in.
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      let requested;
      const asked = new Promise((resolve) => { requested = resolve; });
      ctx.hold = async (path) => {
        if (path !== '/finance.wasm') return;
        requested();
        await held;
      };
      await slow.goto(`${ctx.url}?program=finance`);
      await asked;
      await slow.keyboard.press('KeyC');
      await slow.keyboard.press('Enter');
      release();
      await slow.waitForFunction(() => window.vantrixTest.text().some((row) => row.includes('YEARS TO DOUBLE')),
        { timeout: TIMEOUT });
    } finally {
      ctx.hold = null;
      await slow.close();
    }
  });

  test('a browser without Web Audio runs the programs silently; without WebAssembly it says so', async () => {
    const bare = await ctx.browser.newPage();
    try {
      await bare.evaluateOnNewDocument(() => { delete window.AudioContext; delete window.webkitAudioContext; });
      await bare.goto(`${ctx.url}?program=finance`);
      await bare.waitForFunction(() => window.vantrixTest?.text().some((row) => row.includes('FINANCE MENU')), { timeout: TIMEOUT });
      assert.match(await bare.$eval('#notice', (el) => el.textContent), /No Web Audio in this browser/);
      await bare.keyboard.press('F4');
      await bare.waitForFunction(() => window.vantrixTest.tones().some((t) => t.hertz === 800), { timeout: TIMEOUT });
    } finally {
      await bare.close();
    }
    const old = await ctx.browser.newPage();
    try {
      await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await old.goto(`${ctx.url}?program=zorivan`);
      await old.waitForFunction(() => window.vantrixTest !== undefined, { timeout: TIMEOUT });
      assert.match(await old.$eval('#message', (el) => el.textContent), /needs WebAssembly/);
      assert.equal(await old.evaluate(() => window.vantrixTest.program()), 'chooser');
    } finally {
      await old.close();
    }
  });

  test('zorivan: title to a dealt tableau with nine card tones, one accepted play, the end back to the chooser', async () => {
    await open('?program=zorivan');
    await showing('ARE YOU READY TO PROCEED');
    await matchesReference(ctx.page, 'zorivan_title');
    await typeLine('Y');
    await showing('Are you ready to play');
    await typeLine('');
    for (let game = 1; ; game++) {
      await showing('Play No. First Card  ?');
      const dealt = (await tones()).filter((t) => t.hertz === 12500);
      assert.equal(dealt.length, 9 * game, 'one 12500 Hz tone per card dealt');
      const rows = await text();
      const cards = Object.fromEntries(SLOTS.map(([name, row, col]) => [name, cardAt(rows, row, col)]));
      for (const [name, card] of Object.entries(cards)) {
        assert.ok(card.rank in POINTS && '♥♦♣♠'.includes(card.suit), `a card at ${name}: ${JSON.stringify(card)}`);
      }
      const play = findPlay(cards);
      if (play) {
        for (const answer of play) await typeLine(answer);
        const named = SLOTS.filter(([name]) => play.includes(name));
        await ctx.page.waitForFunction((slots) => {
          const r = window.vantrixTest.text();
          return slots.every(([, row, col]) => r[row - 1].slice(col - 1, col + 6).trim() === '');
        }, { timeout: TIMEOUT }, named);
        break;
      }
      assert.ok(game < 10, 'ten deals without a play');
      // No play on this deal: lose it and deal again.
      await typeLine('');
      await typeLine('');
      await showing('Another game (Y/N) ?');
      await typeLine('Y');
    }
    // Refills until a card has to be held, then a loss; "N" ends the game
    // and the page returns to the chooser.
    await typeLine('');
    await typeLine('');
    await showing('Another game (Y/N) ?');
    await typeLine('N');
    await backAtChooser();
  });
});
