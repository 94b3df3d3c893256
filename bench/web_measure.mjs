// Measures the web page in headless Chromium and Firefox ESR (those of
// VANTRIX_BROWSERS that are installed; puppeteer-core from tests/web, which
// bench/web_measure.sh installs):
//   page weight   every file of the built page, gzip -9, summed
//   start         navigation to the first complete frame (median of runs)
//   key to screen a dispatched keydown to the page's changed frame (median, 99th)
//   idle          the CPU time of all the browser's processes while a program
//                 waits for a key, in % of a core: while the cursor blinks
//                 (the first 10 s after it moved), once it stands still
//                 (IDLE_MS), and over a whole wait of WAIT_MS from the key;
//                 each also less the browser alone (about:blank, measured
//                 before and after), and the timers the page set meanwhile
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
const IDLE_MS = Number(process.env.IDLE_MS || 20000);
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

// Idle figures of one browser, printed once the browser alone has been
// measured before and after, so each can be told less it.
class IdleRows {
  constructor(page, pid) {
    Object.assign(this, { page, pid, rows: [], blank: [] });
  }

  // CPU from now for `ms`, in % of a core, and the timers set meanwhile.
  async measure(ms) {
    const from = await this.page.evaluate(() => performance.now());
    const cpu0 = cpuSeconds(this.pid);
    const wall0 = performance.now();
    await sleep(ms);
    const cpu = (cpuSeconds(this.pid) - cpu0) / ((performance.now() - wall0) / 1000) * 100;
    const timers = await this.page.evaluate((t) => (window.__timers || []).filter((x) => x.at >= t), from);
    return { cpu, seconds: ms / 1000, timers };
  }

  async browserAlone() {
    await this.page.goto('about:blank');
    await sleep(1000);
    this.blank.push((await this.measure(IDLE_MS)).cpu);
  }

  add(label, figures) {
    this.rows.push({ label, ...figures });
  }

  print() {
    const alone = this.blank.reduce((a, b) => a + b, 0) / this.blank.length;
    console.log(`idle, the browser alone (about:blank): ${this.blank.map((v) => `${v.toFixed(2)} %`).join(', ')} of a core over ${IDLE_MS / 1000} s`);
    for (const { label, cpu, seconds, timers } of this.rows) {
      const shortest = timers.length ? `shortest ${Math.min(...timers.map((t) => t.delay)).toFixed(0)} ms` : 'none';
      console.log(`idle, ${label}: ${cpu.toFixed(2)} % of a core over ${seconds.toFixed(0)} s, ${(cpu - alone).toFixed(2)} % over the browser alone (target under 1 %); timers set: ${timers.length}, ${shortest}`);
    }
  }
}

// A program waiting on a screen that has stood still for 11 s.
async function idleStill(idle, label) {
  await sleep(11000);
  idle.add(label, await idle.measure(IDLE_MS));
}

// The finance field from the key that reached it: while the cursor blinks,
// once it stands still, and the whole wait.
async function idleField(idle, page) {
  await page.keyboard.type('a');
  await page.keyboard.press('Enter');
  const keyAt = performance.now();
  await waitText(page, 'SIMPLE INTEREST');
  const cpu0 = cpuSeconds(idle.pid);
  const wall0 = performance.now();
  await sleep(Math.max(0, keyAt + 1000 - performance.now()));
  idle.add('finance field, cursor blinking', await idle.measure(8500));
  await sleep(Math.max(0, keyAt + 11000 - performance.now()));
  idle.add('finance field, cursor still', await idle.measure(IDLE_MS));
  await sleep(Math.max(0, wall0 + WAIT_MS - performance.now()));
  const seconds = (performance.now() - wall0) / 1000;
  idle.add(`finance field, the whole wait from the key`, { cpu: (cpuSeconds(idle.pid) - cpu0) / seconds * 100, seconds, timers: [] });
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
      // The browser's own start-up work is over by the time it is measured alone.
      await startTimes(page, url, 'finance');
      await startTimes(page, url, 'zorivan');
      await idle.browserAlone();

      await page.goto(`${url}?program=finance`);
      await waitText(page, 'FINANCE MENU');
      await idleStill(idle, 'finance menu, a key poll');
      await idleField(idle, page);
      await keyToScreen(page, [['Digit1', '1'], ['Backspace', 'Backspace']], 'finance field');

      await page.goto(`${url}?program=zorivan`);
      await waitText(page, 'ARE YOU READY TO PROCEED');
      await idleStill(idle, 'zorivan title question, line entry');
      await keyToScreen(page, [['KeyX', 'X'], ['Backspace', 'Backspace']], 'zorivan line entry');
      await idle.browserAlone();
      idle.print();
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
