// The 80x25 text screen on a canvas: the PC palette, the VGA 8x16 glyphs of
// code page 437, blinking characters, and the blinking cursor with its shape.
// It only shows what the program's screen model hands it.
import { FONT_8X16 } from './font.js';

export const ROWS = 25;
export const COLS = 80;
const CELL_W = 8;
const CELL_H = 16;
const SHAPE_LINES = 14;  // the model's cursor shapes count scan lines of a 14-line cell
// The PC's 16 colours in its own order (CGA/EGA/VGA text mode).
export const PALETTE = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
// Blinking characters change every 32 frames of a 70 Hz VGA screen, as on
// the PC. The cursor blinks at the rate browsers blink a text caret, not at
// the VGA's 16 frames: each blink is a frame for the browser to compose, the
// whole cost of waiting for a key, and this rate halves it. Both are redrawn
// on a timer, only while shown.
const TEXT_BLINK_MS = 457;
const CURSOR_BLINK_MS = 500;
// As desktop toolkits do, the cursor stops blinking (and shows) once it has
// stood still this long, so a long wait for a key redraws nothing.
const CURSOR_BLINKS_FOR_MS = 10000;
export const WIDTH = COLS * CELL_W;
export const HEIGHT = ROWS * CELL_H;

const font = Uint8Array.from(atob(FONT_8X16), (c) => c.charCodeAt(0));
// Palette as 32-bit pixels for ImageData (bytes R, G, B, A in memory).
const pixels = PALETTE.map((hex) => {
  const v = parseInt(hex.slice(1), 16);
  return (0xff << 24 | (v & 0xff) << 16 | (v & 0xff00) | (v >> 16)) >>> 0;
});

// Device pixels per screen pixel for a screen in `width` x `height` CSS
// pixels: whole pixels where one fits, else the fraction that fits. A dense
// display (two device pixels or more to the CSS pixel) shows the screen as
// large as fits: each screen pixel is several device pixels there anyway.
export function scaleFor(width, height, ratio) {
  const fits = Math.min(width * ratio / WIDTH, height * ratio / HEIGHT);
  if (fits < 1 || ratio >= 2) return Math.max(fits, 0.1);
  return Math.floor(fits);
}

// The cursor shape's name: a full block, the lower half, or an underline.
export function shapeName(first, last) {
  if (first <= 3) return 'block';
  if (first <= 9) return 'half';
  return 'underline';
}

export class ScreenView {
  constructor(canvas) {
    this.canvas = canvas;
    // The screen at one pixel per screen pixel; the canvas shows it scaled.
    this.source = document.createElement('canvas');
    this.source.width = WIDTH;
    this.source.height = HEIGHT;
    this.sourceCtx = this.source.getContext('2d', { alpha: false });
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.image = this.sourceCtx.createImageData(WIDTH, HEIGHT);
    this.image32 = new Uint32Array(this.image.data.buffer);
    this.cells = new Uint8Array(ROWS * COLS * 2).fill(0);
    for (let i = 1; i < this.cells.length; i += 2) this.cells[i] = 0x07;
    this.cursor = { row: 1, col: 1, visible: false, first: 12, last: 13 };
    this.blinkOn = true;
    this.blinkTimer = null;
    this.cursorOn = true;
    this.cursorTimer = null;
    this.steadyCursor = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false;
    // Like a desktop caret, the cursor blinks only in the window that has
    // the keyboard, and blinks again for a while when it comes back.
    window.addEventListener('focus', () => this.watchCursor());
    window.addEventListener('blur', () => this.watchCursor());
    this.scale = 1;
    this.whole = true;
    this.frames = 0;
    this.resize(1, 1);
    this.redraw(0, ROWS - 1);
  }

  // A new frame: cells as code/attribute pairs, row by row.
  show(cells, row, col, visible, first, last) {
    let top = ROWS;
    let bottom = -1;
    for (let r = 0; r < ROWS; r++) {
      for (let i = r * COLS * 2, end = i + COLS * 2; i < end; i++) {
        if (this.cells[i] !== cells[i]) {
          top = Math.min(top, r);
          bottom = r;
          break;
        }
      }
    }
    this.cells.set(cells);
    const old = this.cursor;
    this.cursor = { row, col, visible, first, last };
    // A moved or changed cursor shows at once, then blinks.
    if (old.row !== row || old.col !== col || old.visible !== visible || old.first !== first || old.last !== last) {
      this.cursorOn = true;
      this.redraw(old.row - 1, old.row - 1);
      this.redraw(row - 1, row - 1);
      this.watchCursor();
    }
    if (bottom >= 0) this.redraw(top, bottom);
    this.watchBlink();
    this.frames++;
    this.onFrame?.(this.cells);
  }

  redraw(top, bottom) {
    for (let r = top; r <= bottom; r++) {
      for (let c = 0; c < COLS; c++) this.drawCell(r, c);
    }
    const { row } = this.cursor;
    if (row - 1 >= top && row - 1 <= bottom) this.drawCursor();
    this.sourceCtx.putImageData(this.image, 0, 0, 0, top * CELL_H, WIDTH, (bottom - top + 1) * CELL_H);
    this.copy(top, bottom);
  }

  // The cursor's cell alone: all that a blink changes.
  redrawCursorCell() {
    const r = this.cursor.row - 1;
    const c = this.cursor.col - 1;
    this.drawCell(r, c);
    this.drawCursor();
    const [x, y] = [c * CELL_W, r * CELL_H];
    this.sourceCtx.putImageData(this.image, 0, 0, x, y, CELL_W, CELL_H);
    if (this.whole) this.ctx.putImageData(this.image, 0, 0, x, y, CELL_W, CELL_H);
    else this.copy(r, r);
  }

  // The source rows onto the canvas: as they are at whole pixels (the CSS
  // size scales them), drawn at the target size otherwise.
  copy(top, bottom) {
    if (this.whole) {
      const y = top * CELL_H;
      const h = (bottom - top + 1) * CELL_H;
      this.ctx.drawImage(this.source, 0, y, WIDTH, h, 0, y, WIDTH, h);
    } else {
      // Shrunk, every pixel row counts towards the glyphs; enlarged, they stay crisp.
      this.ctx.imageSmoothingEnabled = this.canvas.width < WIDTH;
      this.ctx.imageSmoothingQuality = 'high';
      this.ctx.drawImage(this.source, 0, 0, this.canvas.width, this.canvas.height);
    }
  }

  drawCell(r, c) {
    const i = (r * COLS + c) * 2;
    const code = this.cells[i];
    const attr = this.cells[i + 1];
    const bg = pixels[(attr >> 4) & 7];
    const fg = (attr & 0x80) && !this.blinkOn ? bg : pixels[attr & 15];
    let p = r * CELL_H * WIDTH + c * CELL_W;
    for (let y = 0; y < CELL_H; y++, p += WIDTH) {
      const bits = font[code * CELL_H + y];
      for (let x = 0; x < CELL_W; x++) this.image32[p + x] = bits & (0x80 >> x) ? fg : bg;
    }
  }

  // The cursor's scan lines over its cell, in the cell's foreground colour.
  drawCursor() {
    const { row, col, visible, first, last } = this.cursor;
    if (!visible || !this.cursorOn) return;
    const lineTop = Math.round(Math.min(first, SHAPE_LINES - 1) * CELL_H / SHAPE_LINES);
    const lineBottom = Math.round((Math.min(Math.max(last, first), SHAPE_LINES - 1) + 1) * CELL_H / SHAPE_LINES);
    const colour = pixels[this.cells[((row - 1) * COLS + (col - 1)) * 2 + 1] & 15];
    for (let y = lineTop; y < lineBottom; y++) {
      const p = ((row - 1) * CELL_H + y) * WIDTH + (col - 1) * CELL_W;
      this.image32.fill(colour, p, p + CELL_W);
    }
  }

  // The cursor blinks by redrawing its cell on a timer, only while it is
  // shown, the page has the keyboard, and for a while after it last moved;
  // not at all where the user asks for reduced motion. Otherwise it shows.
  watchCursor() {
    clearInterval(this.cursorTimer);
    this.cursorTimer = null;
    if (!this.cursorOn) {
      this.cursorOn = true;
      this.redrawCursorCell();
    }
    if (!this.cursor.visible || this.steadyCursor || !document.hasFocus()) return;
    let blinks = Math.ceil(CURSOR_BLINKS_FOR_MS / CURSOR_BLINK_MS / 2) * 2;
    this.cursorTimer = setInterval(() => {
      this.cursorOn = !this.cursorOn;
      this.redrawCursorCell();
      if (--blinks > 0) return;
      clearInterval(this.cursorTimer);
      this.cursorTimer = null;
    }, CURSOR_BLINK_MS);
  }

  // Blinking characters need a redraw at the blink rate; only while any are shown.
  watchBlink() {
    let any = false;
    for (let i = 1; i < this.cells.length && !any; i += 2) any = (this.cells[i] & 0x80) !== 0;
    if (any && !this.blinkTimer) {
      this.blinkTimer = setInterval(() => {
        this.blinkOn = !this.blinkOn;
        this.redrawBlinking();
      }, TEXT_BLINK_MS);
    } else if (!any && this.blinkTimer) {
      clearInterval(this.blinkTimer);
      this.blinkTimer = null;
      this.blinkOn = true;
    }
  }

  redrawBlinking() {
    for (let r = 0; r < ROWS; r++) {
      let found = false;
      for (let c = 0; c < COLS; c++) found ||= (this.cells[(r * COLS + c) * 2 + 1] & 0x80) !== 0;
      if (found) this.redraw(r, r);
    }
  }

  // Shows the screen `k` device pixels per screen pixel (scaleFor): whole
  // pixels by the canvas's CSS size, a fraction by drawing it at that size.
  resize(k, ratio) {
    this.whole = Number.isInteger(k);
    const width = this.whole ? WIDTH : Math.max(1, Math.round(WIDTH * k));
    const height = this.whole ? HEIGHT : Math.max(1, Math.round(HEIGHT * k));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    this.canvas.classList.toggle('whole', this.whole);
    this.scale = k / ratio;
    this.canvas.style.width = `${(WIDTH * k) / ratio}px`;
    this.canvas.style.height = `${(HEIGHT * k) / ratio}px`;
    this.copy(0, ROWS - 1);
  }

  // Nothing shown: blank cells in the PC's default colours, no cursor.
  clear() {
    const blank = new Uint8Array(ROWS * COLS * 2);
    for (let i = 1; i < blank.length; i += 2) blank[i] = 0x07;
    this.show(blank, 1, 1, false, this.cursor.first, this.cursor.last);
  }

  stop() {
    clearInterval(this.blinkTimer);
    this.blinkTimer = null;
    clearInterval(this.cursorTimer);
    this.cursorTimer = null;
  }
}
