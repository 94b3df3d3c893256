// Shared by the browser checks: the built page served from loopback, and
// the system's headless Chromium and Firefox ESR (driven by puppeteer-core,
// Firefox over WebDriver BiDi) looking at it. VANTRIX_BROWSERS names the
// browsers to use (default: "chromium,firefox"; those not installed are left
// out, with a line saying so).
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe } from 'node:test';
import puppeteer from 'puppeteer-core';

const HERE = dirname(fileURLToPath(import.meta.url));
export const PAGE_DIR = process.env.VANTRIX_PAGE_DIR || join(HERE, '../../build/web/page');
export const TIMEOUT = 20000;
const EXECUTABLES = {
  chromium: process.env.VANTRIX_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.VANTRIX_FIREFOX || '/usr/bin/firefox-esr',
};
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// The browsers asked for that are installed here.
export const BROWSERS = (process.env.VANTRIX_BROWSERS || 'chromium,firefox').split(',')
  .map((name) => name.trim()).filter((name) => {
    if (!EXECUTABLES[name]) throw new Error(`unknown browser "${name}" in VANTRIX_BROWSERS`);
    if (existsSync(EXECUTABLES[name])) return true;
    console.log(`# ${name} is not installed (${EXECUTABLES[name]}): its checks are skipped`);
    return false;
  });

// A static server for the page folder on 127.0.0.1 and a free port.
// `hold(path)` may return a promise that the response waits for.
export async function servePage(dir = PAGE_DIR, { hold } = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (hold) await hold(path, res);
    if (res.writableEnded) return;
    const file = join(dir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
      'Cache-Control': 'no-cache',
    });
    createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];
// Firefox without its own network traffic, updates or first-run pages.
const FIREFOX_PREFS = {
  'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
  'network.captive-portal-service.enabled': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'media.autoplay.default': 0,
  'dom.events.asyncClipboard.clipboardItem': true,
  // Clipboard writes without a user gesture, for the paste checks.
  'dom.events.testing.asyncClipboard': true,
};

// One browser with a profile of its own, removed on close.
export async function launchBrowser(name = 'chromium') {
  const profile = mkdtempSync(join(tmpdir(), `vantrix-${name}-`));
  const options = name === 'firefox'
    ? { browser: 'firefox', protocol: 'webDriverBiDi', extraPrefsFirefox: FIREFOX_PREFS }
    : { args: CHROMIUM_ARGS };
  const browser = await puppeteer.launch({
    executablePath: EXECUTABLES[name], headless: true, userDataDir: profile, ...options,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The test helpers, on the suite's page of the moment (ctx.page).
function pageTools(ctx) {
  const tools = {
    text: () => ctx.page.evaluate(() => window.vantrixTest.text()),
    program: () => ctx.page.evaluate(() => window.vantrixTest.program()),
    cursor: () => ctx.page.evaluate(() => window.vantrixTest.cursor()),
    tones: () => ctx.page.evaluate(() => window.vantrixTest.tones()),
    async open(query = '', page = ctx.page) {
      await page.goto(ctx.url + query);
      await page.waitForFunction(() => window.vantrixTest !== undefined, { timeout: TIMEOUT });
    },
    // Waits until some row of the screen contains `wanted`.
    async showing(wanted, page = ctx.page) {
      await page.waitForFunction((w) => window.vantrixTest.text().some((row) => row.includes(w)),
        { timeout: TIMEOUT }, wanted).catch(async () => {
        const rows = await page.evaluate(() => window.vantrixTest.text());
        assert.fail(`"${wanted}" never shown; the screen:\n${rows.join('\n')}`);
      });
    },
    async backAtChooser(page = ctx.page) {
      await page.waitForFunction(() => window.vantrixTest.program() === 'chooser', { timeout: TIMEOUT });
    },
    async typeLine(line) {
      if (line) await ctx.page.keyboard.type(line);
      await ctx.page.keyboard.press('Enter');
    },
    // A keydown dispatched as the browser would send it to the focused
    // element: true when the page took it (default prevented).
    taken: (code, key, mods = {}) => ctx.page.evaluate((code, key, mods) => {
      const event = new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true, ...mods });
      (document.activeElement || document.body).dispatchEvent(event);
      return event.defaultPrevented;
    }, code, key, mods),
    // Pastes `text` as a person would: into the clipboard, then Ctrl+V.
    async paste(text, combo = ['Control', 'KeyV']) {
      await ctx.page.evaluate((t) => navigator.clipboard.writeText(t), text);
      for (const key of combo) await ctx.page.keyboard.down(key);
      for (const key of [...combo].reverse()) await ctx.page.keyboard.up(key);
    },
    beeps: async () => (await tools.tones()).filter((t) => t.hertz === 800).length,
    async waitBeeps(count) {
      await ctx.page.waitForFunction((n) => window.vantrixTest.tones().filter((t) => t.hertz === 800).length >= n,
        { timeout: TIMEOUT }, count);
    },
  };
  return tools;
}

// A suite run once in each browser of BROWSERS, with one browser, one page
// (800x600) and the served page for all its tests: fn(ctx) declares the
// tests; ctx has name, browser, page, url and the page tools. A test may set
// ctx.hold(path, res) to hold back or fail what the server sends.
export function eachBrowser(title, fn) {
  for (const name of BROWSERS) {
    describe(`${title} (${name})`, () => {
      const ctx = { name };
      Object.assign(ctx, pageTools(ctx));
      before(async () => {
        ctx.served = await servePage(PAGE_DIR, { hold: (path, res) => ctx.hold?.(path, res) });
        ctx.url = ctx.served.url;
        ctx.browser = await launchBrowser(name);
        ctx.page = await ctx.browser.newPage();
        await ctx.page.setViewport({ width: 800, height: 600 });
        ctx.page.on('pageerror', (error) => console.log(`page error (${name}): ${error.message}`));
      });
      after(async () => {
        await ctx.browser?.close();
        ctx.served?.server.close();
      });
      fn(ctx);
    });
  }
}
