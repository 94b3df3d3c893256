// The screen as text: for screen readers (rows kept current, changes
// announced politely, no serious axe-core finding), for the clipboard
// ("Copy screen") and for printing (the browser's print and PrtSc).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { TIMEOUT, eachBrowser } from './harness.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function axeProblems(page) {
  await page.evaluate(AXE);
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return violations;
}

// The pages of a PDF: its page objects, in the file or in its compressed streams.
function pdfPages(pdf) {
  const bytes = Buffer.from(pdf);
  const texts = [bytes.toString('latin1')];
  for (let at = bytes.indexOf('stream'); at >= 0; at = bytes.indexOf('stream', at + 6)) {
    const start = at + (bytes[at + 6] === 0x0d ? 8 : 7);
    const end = bytes.indexOf('endstream', start);
    if (end < 0) break;
    try {
      texts.push(inflateSync(bytes.subarray(start, end)).toString('latin1'));
    } catch {
      // not a deflated stream
    }
    at = end;
  }
  return texts.join('\n').match(/\/Type\s*\/Page(?![a-zA-Z])/g)?.length ?? 0;
}

const rowsShown = (page) => page.$$eval('#rows > div', (divs) => divs.map((d) => d.textContent));
const settled = (page) => page.evaluate(() => new Promise((r) => setTimeout(r, 400)));

eachBrowser('the screen as text', (ctx) => {
  test('the 25 rows are text in the page, kept current, and a keystroke announces its row only', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    await settled(ctx.page);
    const screen = await ctx.text();
    assert.deepEqual(await rowsShown(ctx.page), screen.map((row) => row.trimEnd()));
    assert.match(await ctx.page.$eval('#announce', (el) => el.getAttribute('aria-live')), /polite/);
    assert.match(await ctx.page.$eval('#announce', (el) => el.textContent), /FINANCE MENU/, 'a new screen is announced');
    await ctx.typeLine('a');
    await ctx.showing('SIMPLE INTEREST');
    await settled(ctx.page);
    await ctx.page.keyboard.type('12');
    await ctx.page.waitForFunction(() => [...document.querySelectorAll('#rows > div')].some((d) => /\b12\b/.test(d.textContent)),
      { timeout: TIMEOUT });
    await settled(ctx.page);
    const said = await ctx.page.$eval('#announce', (el) => el.textContent);
    assert.match(said, /12/);
    assert.equal(said.split('\n').length, 1, `one row announced, not the screen: ${said}`);
    if (ctx.name === 'chromium') {
      const tree = JSON.stringify(await ctx.page.accessibility.snapshot({ interestingOnly: false }));
      assert.match(tree, /SIMPLE INTEREST/, 'the rows are in the accessibility tree');
    }
  });

  test('axe-core finds no serious or critical problem on the chooser or a running program', async () => {
    await ctx.open('');
    assert.deepEqual(await axeProblems(ctx.page), []);
    await ctx.open('?program=zorivan');
    await ctx.showing('ARE YOU READY TO PROCEED');
    assert.deepEqual(await axeProblems(ctx.page), []);
  });

  test('"Copy screen" copies the 25 rows as Unicode text', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    await ctx.typeLine('a');
    await ctx.showing('SIMPLE INTEREST');
    await ctx.page.evaluate(() => {
      navigator.clipboard.writeText = (copied) => {
        window.copied = copied;
        return Promise.resolve();
      };
    });
    assert.equal(await ctx.page.$eval('#copy', (el) => el.textContent), 'Copy screen');
    await ctx.page.click('#copy');
    await ctx.page.waitForFunction(() => window.copied !== undefined, { timeout: TIMEOUT });
    const copied = (await ctx.page.evaluate(() => window.copied)).split('\n');
    assert.equal(copied.length, 25);
    assert.deepEqual(copied, (await ctx.text()).map((row) => row.trimEnd()));
    assert.ok(copied.some((row) => row.includes('═')), 'code page 437 line drawing as Unicode');
  });

  test('PrtSc prints, once, and the print is the screen as text, black on white, without the controls', async () => {
    await ctx.open('?program=finance');
    await ctx.showing('FINANCE MENU');
    await ctx.page.evaluate(() => {
      window.printed = 0;
      window.print = () => { window.printed++; };
    });
    // As a keydown and keyup, and as a keyup alone (where the system keeps the keydown).
    assert.equal(await ctx.taken('PrintScreen', 'PrintScreen'), true);
    await ctx.page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keyup', { code: 'PrintScreen', key: 'PrintScreen' })));
    assert.equal(await ctx.page.evaluate(() => window.printed), 1);
    await ctx.page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keyup', { code: 'PrintScreen', key: 'PrintScreen' })));
    assert.equal(await ctx.page.evaluate(() => window.printed), 2);
    if (ctx.name === 'chromium') {
      await ctx.page.emulateMediaType('print');
      try {
        const look = await ctx.page.evaluate(() => {
          const shown = (id) => document.getElementById(id).getClientRects().length > 0;
          const rows = getComputedStyle(document.getElementById('rows'));
          return { frame: shown('frame'), bar: shown('bar'), rows: shown('rows'), font: rows.fontFamily,
            colour: rows.color, background: rows.backgroundColor, height: document.getElementById('rows').offsetHeight };
        });
        assert.deepEqual([look.frame, look.bar, look.rows], [false, false, true], 'only the text is printed');
        assert.match(look.font, /monospace/);
        assert.equal(look.colour, 'rgb(0, 0, 0)');
        assert.equal(look.background, 'rgb(255, 255, 255)');
      } finally {
        await ctx.page.emulateMediaType(null);
      }
    }
    assert.equal(pdfPages(await ctx.page.pdf({ format: 'A4', landscape: true })), 1, 'one page');
  });

  test('Ctrl+V, Ctrl+Shift+V and Shift+Insert paste', async () => {
    for (const combo of [['Control', 'KeyV'], ['Control', 'Shift', 'KeyV'], ['Shift', 'Insert']]) {
      await ctx.open('?program=finance');
      await ctx.showing('FINANCE MENU');
      await ctx.paste('c\r', combo);
      await ctx.showing('YEARS TO DOUBLE');
      assert.ok((await ctx.text()).every((row) => !row.includes('▬')), `no glyph typed for ${combo.join('+')}`);
    }
  });
});
