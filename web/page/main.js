// The page: a chooser for the two programs, the screen while one runs, the
// page's controls (back to the chooser, copy, on-screen keys, fullscreen,
// sound), and the read-only test view (window.vantrixTest).
import { LoadError, ProgramRun } from './program_host.js';
import { COLS, ScreenView, scaleFor, shapeName } from './screen_view.js';
import { ScreenText, glyphOf, rowsOf, screenText, setGlyphs } from './screen_text.js';
import { Sound } from './sound.js';
import { TouchKeys, isTouchDevice } from './touch_keys.js';

const PROGRAMS = ['zorivan', 'finance'];
const TITLE = 'VANTRIX';
const $ = (id) => document.getElementById(id);

const view = new ScreenView($('screen'));
const text = new ScreenText($('rows'), $('announce'));
const sound = new Sound();
const touch = isTouchDevice();
let run = null;
let current = 'chooser';
let glyphsSet = false;
let printScreenDown = false;

// The screen as large as fits: whole device pixels per screen pixel where
// one fits, beside the on-screen keys where they are shown. The bar goes
// over the screen's corner where above it would cost a whole scale step.
function layout() {
  const body = document.body;
  const ratio = window.devicePixelRatio || 1;
  const keysShown = !$('keys').hidden;
  const portrait = window.innerHeight > window.innerWidth;
  body.classList.toggle('keys-beside', keysShown && !portrait);
  body.classList.toggle('keys-below', keysShown && portrait);
  body.classList.remove('bar-over');
  const display = $('display').getBoundingClientRect();
  const bar = $('bar').getBoundingClientRect();
  const width = display.width || window.innerWidth;
  const height = display.height || window.innerHeight - bar.height;
  let k = scaleFor(width, height, ratio);
  if (!keysShown) {
    const over = scaleFor(width, height + bar.height, ratio);
    if (Number.isInteger(over) && over > k) {
      body.classList.add('bar-over');
      k = over;
    }
  }
  view.resize(k, ratio);
  $('turn').hidden = !(touch && portrait && current !== 'chooser');
}

function showKeys(shown) {
  $('keys').hidden = !shown;
  $('keys-toggle').setAttribute('aria-pressed', String(shown));
  layout();
}

function setTitle(name) {
  document.title = name === 'chooser' ? TITLE : `${name} · ${TITLE}`;
}

function showChooser(message, retry) {
  if (run) run.abandon();
  current = 'chooser';
  run = null;
  setTitle('chooser');
  view.clear();  // the program's screen goes with it, for text() too
  view.stop();
  text.reset();
  $('loading').hidden = true;
  $('display').hidden = true;
  $('chooser').hidden = false;
  $('message').textContent = message || '';
  // A program that ended leaves the chooser's address, so a reload stays here.
  if (history.state?.program) history.replaceState(null, '', location.pathname);
  $('retry').hidden = !retry;
  $('retry').onclick = retry || null;
  (retry ? $('retry') : $('choose-zorivan')).focus();
  layout();
}

function showProgress(name, done, total) {
  const bar = $('loading-progress');
  $('loading-text').textContent = total
    ? `Loading ${name}: ${Math.round(done / 1024)} of ${Math.round(total / 1024)} KiB`
    : `Loading ${name}…`;
  if (total) {
    bar.max = total;
    bar.value = done;
  } else {
    bar.removeAttribute('value');
  }
}

// Starts a program; `how` says what becomes of the browser's history: a
// new entry (from the chooser, so Back returns to it), or the present one.
async function start(name, how = 'push') {
  if (run) run.abandon();
  current = name;
  setTitle(name);
  $('chooser').hidden = true;
  $('display').hidden = false;
  sound.played.length = 0;
  const url = `?program=${name}`;
  if (how === 'push') history.pushState({ program: name }, '', url);
  else history.replaceState({ program: name }, '', url);
  layout();
  $('typing').focus({ preventScroll: true });
  const thisRun = new ProgramRun(name, view, sound, (status, message) => {
    if (run === thisRun) showChooser(message);
  });
  run = thisRun;
  showProgress(name, 0, 0);
  const loading = setTimeout(() => { $('loading').hidden = false; }, 150);
  const retry = () => start(name, 'replace');
  try {
    await thisRun.start((done, total) => showProgress(name, done, total));
    if (!glyphsSet) {
      setGlyphs(thisRun.glyphs());
      glyphsSet = true;
    }
  } catch (error) {
    if (run !== thisRun) return;
    const why = error instanceof LoadError
      ? `${name} could not be loaded. Check the network connection, then try again. (${error.message})`
      : `${name} could not start in this browser: ${error.message || error}`;
    showChooser(why, retry);
  } finally {
    clearTimeout(loading);
    if (run === thisRun) $('loading').hidden = true;
  }
}

function onKey(event) {
  sound.gesture();
  if (event.metaKey) return;  // the system's own shortcuts
  if (event.code === 'PrintScreen') {
    event.preventDefault();
    // Some systems send PrtSc as a keyup alone: one print either way.
    if (event.type === 'keydown' || !printScreenDown) window.print();
    printScreenDown = event.type === 'keydown';
    return;
  }
  if (event.type !== 'keydown') return;
  if (current === 'chooser') {
    if (event.target.closest?.('button') && (event.key === 'Enter' || event.key === ' ')) return;
    const index = { Digit1: 0, KeyZ: 0, Digit2: 1, KeyF: 1 }[event.code];
    if (index !== undefined && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      start(PROGRAMS[index]);
    }
    return;
  }
  // The page's own controls keep Enter and Space for themselves.
  if (event.target.closest?.('#bar, #keys') && ['Enter', ' '].includes(event.key)) return;
  if (run && run.press(event)) event.preventDefault();
}

function onPaste(event) {
  if (!run) return;
  event.preventDefault();
  run.paste(event.clipboardData.getData('text'));
}

async function copyScreen() {
  const copied = screenText(view.cells);
  try {
    await navigator.clipboard.writeText(copied);
    $('notice').textContent = 'The screen is copied.';
  } catch {
    // Without the clipboard API, the copy command with the text handed over.
    const put = (e) => {
      e.clipboardData.setData('text/plain', copied);
      e.preventDefault();
    };
    document.addEventListener('copy', put, { once: true });
    const done = document.execCommand('copy');
    document.removeEventListener('copy', put);
    $('notice').textContent = done ? 'The screen is copied.' : 'This browser did not allow the copy.';
  }
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen?.();
  else document.documentElement.requestFullscreen?.().catch(() => {});
}

// For tests and any outside check: what the screen shows, read-only.
window.vantrixTest = Object.freeze({
  text: () => rowsOf(view.cells),
  cell: (row, col) => {
    const attr = view.cells[((row - 1) * COLS + (col - 1)) * 2 + 1];
    return { ch: glyphOf(view.cells[((row - 1) * COLS + (col - 1)) * 2]), fg: attr & 15, bg: (attr >> 4) & 7 };
  },
  cursor: () => {
    const { row, col, visible, first, last } = view.cursor;
    return { row, col, visible, shape: shapeName(first, last) };
  },
  tones: () => sound.played.map((t) => ({ ...t })),
  program: () => current,
});

// Where the browser's history goes: the chooser or a program.
function followHistory() {
  const asked = new URLSearchParams(location.search).get('program');
  if (PROGRAMS.includes(asked)) {
    if (asked !== current) start(asked, 'replace');
  } else if (current !== 'chooser') {
    showChooser('');
  }
}

function setUp() {
  if (typeof WebAssembly !== 'object') {
    $('message').textContent = 'This page needs WebAssembly, which this browser does not have.';
    $('chooser').hidden = false;
    return;
  }
  $('bar').hidden = false;
  if (!sound.available) $('notice').textContent = 'No Web Audio in this browser: the programs run silently.';
  const mute = $('mute');
  const label = () => {
    mute.textContent = sound.muted ? 'Sound off' : 'Sound on';
    mute.setAttribute('aria-pressed', String(sound.muted));
  };
  label();
  const refocus = () => { if (current !== 'chooser') $('typing').focus({ preventScroll: true }); };
  mute.addEventListener('click', () => { sound.setMuted(!sound.muted); label(); refocus(); });
  $('back').addEventListener('click', () => {
    // A program's history entry always follows the chooser's.
    if (history.state?.program) history.back();
    else if (current !== 'chooser') showChooser('');
  });
  $('copy').addEventListener('click', () => { copyScreen(); refocus(); });
  $('fullscreen').addEventListener('click', () => { toggleFullscreen(); refocus(); });
  document.addEventListener('fullscreenchange', () => {
    $('fullscreen').textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  });
  $('keys-toggle').addEventListener('click', () => showKeys($('keys').hidden));
  // A PC keyboard types by keydown; there the text area is read-only, so it
  // has no caret whose blinking would draw frames while the page waits, and
  // pastes still land in it.
  $('typing').readOnly = !touch;
  new TouchKeys($('keys'), $('typing'), (event) => run?.press(event), (typed) => run?.paste(typed));
  for (const name of PROGRAMS) $(`choose-${name}`).addEventListener('click', () => { sound.gesture(); start(name); });
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  window.addEventListener('paste', onPaste);
  window.addEventListener('pointerdown', () => sound.gesture());
  window.addEventListener('resize', layout);
  window.addEventListener('popstate', followHistory);
  view.onFrame = (cells) => text.update(cells);
  // Kept for offline use where the browser can (a secure origin, loopback included).
  navigator.serviceWorker?.register('sw.js').catch(() => {});
  showKeys(touch);
  const asked = new URLSearchParams(location.search).get('program');
  if (PROGRAMS.includes(asked)) {
    // Back from a program opened directly goes to the chooser.
    history.replaceState(null, '', location.pathname);
    start(asked, 'push');
  } else {
    showChooser('');
  }
}

setUp();
