// Loading a program: progress on a slow network, a failed download tried
// again without reloading, instantiation errors shown, the notice without
// JavaScript, and the tab's title.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TIMEOUT, eachBrowser } from './harness.mjs';

// Holds back (or fails) finance.wasm until released.
function holdWasm(ctx, { fail = false } = {}) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let asked;
  const requested = new Promise((resolve) => { asked = resolve; });
  ctx.hold = async (path, res) => {
    if (path !== '/finance.wasm') return;
    asked();
    if (fail) res.writeHead(503).end();
    else await released;
  };
  return { release, requested };
}

const visible = (page, selector) => page.$eval(selector, (el) => el.getClientRects().length > 0 && !el.closest('[hidden]'));

eachBrowser('loading', (ctx) => {
  test('a slow download shows its progress, then the program', async () => {
    const { release, requested } = holdWasm(ctx);
    try {
      await ctx.open('?program=finance');
      await requested;
      await ctx.page.waitForFunction(() => !document.getElementById('loading').hidden, { timeout: TIMEOUT });
      assert.match(await ctx.page.$eval('#loading', (el) => el.textContent), /Loading finance/);
      assert.equal(await visible(ctx.page, '#loading progress'), true);
    } finally {
      release();
      ctx.hold = null;
    }
    await ctx.showing('FINANCE MENU');
    assert.equal(await visible(ctx.page, '#loading'), false);
  });

  test('a failed download says so in plain words and can be tried again without reloading', async () => {
    holdWasm(ctx, { fail: true });
    try {
      await ctx.open('?program=finance');
      await ctx.page.waitForFunction(() => !document.getElementById('retry').hidden, { timeout: TIMEOUT });
      assert.match(await ctx.page.$eval('#message', (el) => el.textContent), /finance could not be loaded.*try again/i);
      assert.equal(await ctx.page.$eval('#retry', (el) => el.textContent), 'Try again');
      assert.equal(await ctx.program(), 'chooser');
    } finally {
      ctx.hold = null;
    }
    const loads = await ctx.page.evaluate(() => performance.getEntriesByType('navigation').length);
    await ctx.page.click('#retry');
    await ctx.showing('FINANCE MENU');
    assert.equal(await ctx.page.evaluate(() => performance.getEntriesByType('navigation').length), loads, 'no reload');
  });

  test('an instantiation error is caught and shown', async () => {
    const page = await ctx.browser.newPage();
    try {
      await page.evaluateOnNewDocument(() => {
        WebAssembly.instantiate = () => Promise.reject(new WebAssembly.LinkError('import env.vx_show is missing'));
      });
      await ctx.open('?program=zorivan', page);
      await page.waitForFunction(() => /could not start/.test(document.getElementById('message').textContent),
        { timeout: TIMEOUT });
      assert.match(await page.$eval('#message', (el) => el.textContent), /zorivan could not start in this browser: import env.vx_show is missing/);
      assert.equal(await page.evaluate(() => window.vantrixTest.program()), 'chooser');
    } finally {
      await page.close();
    }
  });

  test('without JavaScript the page says it needs it', async (t) => {
    const page = await ctx.browser.newPage();
    try {
      try {
        await page.setJavaScriptEnabled(false);
      } catch (error) {
        t.skip(`${ctx.name} cannot switch JavaScript off here: ${error.message}`);
        return;
      }
      await page.goto(ctx.url);
      assert.equal(await visible(page, '#no-script'), true);
      assert.match(await page.$eval('#no-script', (el) => el.textContent), /needs JavaScript/);
    } finally {
      await page.close();
    }
  });

  test('the tab title names the running program', async () => {
    await ctx.open('?program=zorivan');
    await ctx.showing('ARE YOU READY TO PROCEED');
    assert.match(await ctx.page.title(), /^zorivan\b/);
    await ctx.open('');
    assert.equal(await ctx.page.title(), 'VANTRIX');
  });
});
