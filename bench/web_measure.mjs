// Measures the web page in headless Chromium and Firefox ESR (those of
// VANTRIX_BROWSERS that are installed; puppeteer-core from tests/web, which
// bench/web_measure.sh installs):
//   page weight   every file of the built page, gzip -9, summed
//   start         navigation to the first complete frame (median of runs)
//   key to screen a dispatched keydown to the page's changed frame (median, 99th)
//   idle          the CPU time of all the browser's processes while a program
//                 waits for a key, in % of a core, less the browser alone
//                 (about:blank): with the cursor still and kept blinking
//                 (medians of REPS windows of IDLE_MS), and over a whole
//                 wait of WAIT_MS from a key; the timers the page set; and
//                 for comparison the browser's own caret in a text field
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

if (process.argv.includes('--help') || process.argv.includes('-h')) {
  const lines = readFileSync(new URL(import.meta.url), 'utf8').split('\n');
  const header = lines.slice(0, lines.findIndex((l) => !l.startsWith('//')));
  console.log(header.map((l) => l.replace(/^\/\/ ?/, '')).join('\n'));
  process.exit(0);
}
// The harness loads puppeteer-core, installed in tests/web.
const { BROWSERS, PAGE_DIR, launchBrowser, servePage } = await import('../tests/web/harness.mjs');

const RUNS = Number(process.env.RUNS || 20);
const KEYS = Number(process.env.KEYS || 300);
const IDLE_MS = Number(process.env.IDLE_MS || 10000);
const REPS = Number(process.env.REPS || 3);
const WAIT_MS = Number(process.env.WAIT_MS || 60000);

const pct = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
};
const ms = (v) => `${v.toFixed(2)} ms`;

function pageWeight() {
  let raw = 0;
  let gzip = 0;
  const rows = [];
  for (const name of readdirSync(PAGE_DIR).sort()) {
    const data = readFileSync(join(PAGE_DIR, name));
    const packed = gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzip += packed;
    rows.push(`  ${name.padEnd(18)} ${String(data.length).padStart(7)} B  gzip ${String(packed).padStart(7)} B`);
  }
  console.log(`page weight: ${(raw / 1024).toFixed(1)} KiB, gzip ${(gzip / 1024).toFixed(1)} KiB (target under 400 KiB)`);
  console.log(rows.join('\n'));
}

// Records every timer the page sets, before any of its scripts run.
const TIMER_PROBE = () => {
  window.__timers = [];
  const wrap = (name) => {
    const original = window[name];
    window[name] = function (fn, delay, ...rest) {
      window.__timers.push({ name, delay: Number(delay) || 0, at: performance.now() });
      return original.call(this, fn, delay, ...rest);
    };
  };
  wrap('setTimeout');
  wrap('setInterval');
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = (fn) => {
    window.__timers.push({ name: 'requestAnimationFrame', delay: 16, at: performance.now() });
    return raf(fn);
  };
};

async function startTimes(page, url, program) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    await page.goto(`${url}?program=${program}`);
    await page.waitForFunction(() => performance.getEntriesByName('vantrix-first-frame').length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName('vantrix-first-frame')[0].startTime));
  }
  console.log(`start, ${program}: median ${ms(pct(times, 50))}, 99th ${ms(pct(times, 99))}, first (cold) ${ms(times[0])} (target under 300 ms)`);
}

// Keys that each change the screen, sent in turn: [code, key].
async function keyToScreen(page, keys, label) {
  const times = await page.evaluate(async (keys, count) => {
    const out = [];
    for (let i = 0; i < count; i++) {
      const [code, key] = keys[i % keys.length];
      const frame = new Promise((resolve) => window.addEventListener('vantrix-frame', (e) => resolve(e.detail), { once: true }));
      const t0 = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true }));
      const t1 = await frame;
      out.push(t1 - t0);
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    }
    return out;
  }, keys, KEYS);
  console.log(`key to screen, ${label}: median ${ms(pct(times, 50))}, 99th ${ms(pct(times, 99))} over ${times.length} keys (target median under 5 ms)`);
}

// CPU seconds used so far by a process and all its descendants (/proc).
const TICKS_PER_SECOND = 100;
function cpuSeconds(root) {
  const children = new Map();
  const used = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const pid = Number(name);
      const ppid = Number(fields[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(pid);
      used.set(pid, (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const todo = [root];
  while (todo.length) {
    const pid = todo.pop();
    total += used.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => pct(values, 50);

// Idle figures of one browser: each the median of REPS windows of IDLE_MS,
// printed once the browser alone has been measured (last, when its own
// start-up work is long over), so each can be told less it.
class IdleRows {
  constructor(page, pid) {
    Object.assign(this, { page, pid, rows: [], alone: [] });
  }

  // CPU over `ms` from now, in % of a core, and the timers the page set
  // meanwhile; `during` runs alongside.
  async window(ms, during = sleep) {
    const from = await this.page.evaluate(() => performance.now());
    const cpu0 = cpuSeconds(this.pid);
    const wall0 = performance.now();
    await during(ms);
    const cpu = (cpuSeconds(this.pid) - cpu0) / ((performance.now() - wall0) / 1000) * 100;
    const timers = await this.page.evaluate((t) => (window.__timers || []).filter((x) => x.at >= t), from);
    return { cpu, timers };
  }

  async windows(during) {
    const figures = [];
    for (let i = 0; i < REPS; i++) figures.push(await this.window(IDLE_MS, during));
    return figures;
  }

  async browserAlone() {
    await this.page.goto('about:blank');
    await sleep(1000);
    this.alone.push(...(await this.windows()).map((f) => f.cpu));
  }

  // For comparison: the browser's own blinking caret, in a focused text field.
  async browserCaret() {
    await this.page.goto('data:text/html,<!doctype html><input aria-label="text">');
    await this.page.focus('input');
    await sleep(1000);
    this.add('for comparison, the browser\'s own caret blinking in a text field', await this.windows());
  }

  // A program waiting on a screen that has stood still for 11 s: still, and
  // with its cursor kept blinking (the page blinks it again on each focus).
  async waiting(label) {
    await sleep(11000);
    this.add(`${label}, cursor still`, await this.windows());
    this.add(`${label}, cursor blinking`, await this.windows(async (ms) => {
      for (const end = performance.now() + ms; performance.now() < end;) {
        await this.page.evaluate(() => window.dispatchEvent(new Event('focus')));
        await sleep(Math.min(5000, end - performance.now()));
      }
    }));
    await sleep(11000);
  }

  // The whole of a wait of WAIT_MS from a key that changed the screen.
  async wholeWait(label, press) {
    await press();
    this.add(label, [await this.window(WAIT_MS)]);
  }

  add(label, figures) {
    this.rows.push({ label, figures });
  }

  print() {
    const alone = median(this.alone);
    const list = (values) => values.map((v) => v.toFixed(2)).join(' ');
    console.log(`idle, the browser alone (about:blank): ${alone.toFixed(2)} % of a core (${list(this.alone)}; ${IDLE_MS / 1000} s each)`);
    for (const { label, figures } of this.rows) {
      const cpu = figures.map((f) => f.cpu);
      const timers = figures.flatMap((f) => f.timers);
      const shortest = timers.length ? `, shortest ${Math.min(...timers.map((t) => t.delay)).toFixed(0)} ms` : '';
      const seconds = figures.length > 1 ? `${IDLE_MS / 1000} s each` : `${WAIT_MS / 1000} s`;
      console.log(`idle, ${label}: ${(median(cpu) - alone).toFixed(2)} % of a core over the browser alone (target under 1 %); in all ${median(cpu).toFixed(2)} % (${list(cpu)}; ${seconds}); ${timers.length} timers set${shortest}`);
    }
  }
}

const waitText = (page, text) => page.waitForFunction((t) => window.vantrixTest.text().some((r) => r.includes(t)), { timeout: 20000 }, text);

pageWeight();
const { server, url } = await servePage();
try {
  for (const name of BROWSERS) {
    console.log(`-- ${name}`);
    const browser = await launchBrowser(name);
    try {
      const pid = browser.process().pid;
      const page = await browser.newPage();
      await page.setViewport({ width: 800, height: 600 });
      await page.evaluateOnNewDocument(TIMER_PROBE);
      const idle = new IdleRows(page, pid);
      await startTimes(page, url, 'finance');
      await startTimes(page, url, 'zorivan');
      // What the browser does after forty page loads (collecting their
      // modules, writing its caches) is over before anything idle is measured.
      await page.goto('about:blank');
      await sleep(30000);

      await page.goto(`${url}?program=finance`);
      await waitText(page, 'FINANCE MENU');
      await idle.waiting('finance menu (a key poll)');
      await idle.wholeWait('finance field, the whole wait from the key', async () => {
        await page.keyboard.type('a');
        await page.keyboard.press('Enter');
        await waitText(page, 'SIMPLE INTEREST');
      });
      await keyToScreen(page, [['Digit1', '1'], ['Backspace', 'Backspace']], 'finance field');

      await page.goto(`${url}?program=zorivan`);
      await waitText(page, 'ARE YOU READY TO PROCEED');
      await idle.waiting('zorivan title question (line entry)');
      await keyToScreen(page, [['KeyX', 'X'], ['Backspace', 'Backspace']], 'zorivan line entry');
      await idle.browserCaret();
      await idle.browserAlone();
      idle.print();
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
