// The screen as text: 25 rows kept current in the page (read by screen
// readers, printed, copied), and the rows a frame changed announced politely
// once the screen has settled, so a keystroke announces its row, not the
// whole screen.
import { COLS, ROWS } from './screen_view.js';

const SETTLE_MS = 150;

// Code page 437 as Unicode until a program module says otherwise.
let glyphs = Array.from({ length: 256 }, (_, code) => (code > 32 && code < 127 ? String.fromCharCode(code) : ' '));

export function setGlyphs(table) {
  glyphs = table;
}

export function glyphOf(code) {
  return glyphs[code];
}

// The 25 rows of `cells` (code/attribute pairs), each 80 characters.
export function rowsOf(cells) {
  return Array.from({ length: ROWS }, (_, r) => {
    let line = '';
    for (let c = 0; c < COLS; c++) line += glyphs[cells[(r * COLS + c) * 2]];
    return line;
  });
}

// The rows as a plain text: line per row, without trailing blanks.
export function screenText(cells) {
  return rowsOf(cells).map((row) => row.replace(/[\s\u00a0]+$/u, '')).join('\n');
}

export class ScreenText {
  constructor(rowsEl, announceEl) {
    this.announceEl = announceEl;
    this.rowEls = Array.from({ length: ROWS }, () => rowsEl.appendChild(document.createElement('div')));
    this.shown = Array(ROWS).fill('');
    this.changed = new Set();
    this.timer = null;
  }

  update(cells) {
    rowsOf(cells).forEach((row, r) => {
      const text = row.trimEnd();
      if (text === this.shown[r]) return;
      this.shown[r] = text;
      this.rowEls[r].textContent = text;
      this.changed.add(r);
    });
    if (this.changed.size && !this.timer) this.timer = setTimeout(() => this.announce(), SETTLE_MS);
  }

  announce() {
    this.timer = null;
    const rows = [...this.changed].sort((a, b) => a - b).map((r) => this.shown[r].trim()).filter(Boolean);
    this.changed.clear();
    this.announceEl.textContent = rows.join('\n');
  }

  // A new program: nothing of the last one is announced.
  reset() {
    clearTimeout(this.timer);
    this.timer = null;
    this.changed.clear();
    this.announceEl.textContent = '';
  }
}
