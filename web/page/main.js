// The page: a chooser for the two programs, the screen while one runs, the
// mute toggle, and the read-only test view (window.vantrixTest).
import { ProgramRun } from './program_host.js';
import { COLS, ROWS, ScreenView, shapeName } from './screen_view.js';
import { Sound } from './sound.js';

const PROGRAMS = ['zorivan', 'finance'];
const $ = (id) => document.getElementById(id);

const view = new ScreenView($('screen'), $('cursor'));
const sound = new Sound();
let run = null;
let current = 'chooser';
let glyphs = null;  // code page 437 as Unicode, from the first program module

function fit() {
  view.fit(window.innerWidth, window.innerHeight - $('bar').offsetHeight, window.devicePixelRatio || 1);
}

function showChooser(message) {
  current = 'chooser';
  run = null;
  view.clear();  // the program's screen goes with it, for text() too
  view.stop();
  $('chooser').hidden = false;
  $('message').textContent = message || '';
  history.replaceState(null, '', location.pathname);
  $('choose-zorivan').focus();
}

async function start(name) {
  current = name;
  $('chooser').hidden = true;
  sound.played.length = 0;
  history.replaceState(null, '', `?program=${name}`);
  $('display').focus();
  const thisRun = new ProgramRun(name, view, sound, (status, message) => {
    if (run === thisRun) showChooser(message);
  });
  run = thisRun;
  try {
    await thisRun.start();
    if (!glyphs) glyphs = thisRun.glyphs();
  } catch (error) {
    showChooser(`${name} could not start: ${error.message || error}`);
  }
}

function onKey(event) {
  sound.gesture();
  if (event.metaKey) return;  // the system's own shortcuts
  if (current === 'chooser') {
    const index = { Digit1: 0, KeyZ: 0, Digit2: 1, KeyF: 1 }[event.code];
    if (index !== undefined && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      start(PROGRAMS[index]);
    }
    return;
  }
  if (run && run.press(event)) event.preventDefault();
}

function onPaste(event) {
  if (!run) return;
  event.preventDefault();
  run.paste(event.clipboardData.getData('text'));
}

function glyphOf(code) {
  return glyphs ? glyphs[code] : (code > 32 && code < 127 ? String.fromCharCode(code) : ' ');
}

// For tests and any outside check: what the screen shows, read-only.
window.vantrixTest = Object.freeze({
  text: () => Array.from({ length: ROWS }, (_, r) => {
    let line = '';
    for (let c = 0; c < COLS; c++) line += glyphOf(view.cells[(r * COLS + c) * 2]);
    return line;
  }),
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

function setUp() {
  if (typeof WebAssembly !== 'object') {
    $('message').textContent = 'This page needs WebAssembly, which this browser does not have.';
    $('chooser').hidden = false;
    return;
  }
  if (!sound.available) $('notice').textContent = 'No Web Audio in this browser: the programs run silently.';
  const mute = $('mute');
  const label = () => {
    mute.textContent = sound.muted ? 'Sound off' : 'Sound on';
    mute.setAttribute('aria-pressed', String(sound.muted));
  };
  label();
  mute.addEventListener('click', () => { sound.setMuted(!sound.muted); label(); $('display').focus(); });
  for (const name of PROGRAMS) $(`choose-${name}`).addEventListener('click', () => { sound.gesture(); start(name); });
  window.addEventListener('keydown', onKey);
  window.addEventListener('paste', onPaste);
  window.addEventListener('pointerdown', () => sound.gesture());
  window.addEventListener('resize', fit);
  fit();
  const asked = new URLSearchParams(location.search).get('program');
  if (PROGRAMS.includes(asked)) start(asked);
  else showChooser('');
}

setUp();
