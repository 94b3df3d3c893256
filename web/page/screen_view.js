// The 80x25 text screen on a canvas: the PC palette, the VGA 8x16 glyphs of
// code page 437, blinking characters, and the cursor with its shape. It only
// shows what the program's screen model hands it.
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
// Blinking characters change every 16 frames of a 70 Hz VGA screen; the
// cursor blinks twice as fast (its CSS animation, no timer of ours).
const TEXT_BLINK_MS = 457;

const font = Uint8Array.from(atob(FONT_8X16), (c) => c.charCodeAt(0));
// Palette as 32-bit pixels for ImageData (bytes R, G, B, A in memory).
const pixels = PALETTE.map((hex) => {
  const v = parseInt(hex.slice(1), 16);
  return (0xff << 24 | (v & 0xff) << 16 | (v & 0xff00) | (v >> 16)) >>> 0;
});

// The cursor shape's name: a full block, the lower half, or an underline.
export function shapeName(first, last) {
  if (first <= 3) return 'block';
  if (first <= 9) return 'half';
  return 'underline';
}

export class ScreenView {
  constructor(canvas, cursorEl) {
    this.canvas = canvas;
    this.cursorEl = cursorEl;
    canvas.width = COLS * CELL_W;
    canvas.height = ROWS * CELL_H;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.image = this.ctx.createImageData(canvas.width, canvas.height);
    this.image32 = new Uint32Array(this.image.data.buffer);
    this.cells = new Uint8Array(ROWS * COLS * 2).fill(0);
    for (let i = 1; i < this.cells.length; i += 2) this.cells[i] = 0x07;
    this.cursor = { row: 1, col: 1, visible: false, first: 12, last: 13 };
    this.blinkOn = true;
    this.blinkTimer = null;
    this.scale = 1;
    this.frames = 0;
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
    if (bottom >= 0) this.redraw(top, bottom);
    this.cursor = { row, col, visible, first, last };
    this.placeCursor();
    this.watchBlink();
    this.frames++;
  }

  redraw(top, bottom) {
    for (let r = top; r <= bottom; r++) {
      for (let c = 0; c < COLS; c++) this.drawCell(r, c);
    }
    this.ctx.putImageData(this.image, 0, 0, 0, top * CELL_H, COLS * CELL_W, (bottom - top + 1) * CELL_H);
  }

  drawCell(r, c) {
    const i = (r * COLS + c) * 2;
    const code = this.cells[i];
    const attr = this.cells[i + 1];
    const bg = pixels[(attr >> 4) & 7];
    const fg = (attr & 0x80) && !this.blinkOn ? bg : pixels[attr & 15];
    const width = COLS * CELL_W;
    let p = r * CELL_H * width + c * CELL_W;
    for (let y = 0; y < CELL_H; y++, p += width) {
      const bits = font[code * CELL_H + y];
      for (let x = 0; x < CELL_W; x++) this.image32[p + x] = bits & (0x80 >> x) ? fg : bg;
    }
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

  // Whole device pixels per screen pixel: the largest that fits. Only a
  // window too small for one pixel each shrinks the screen unevenly, so all
  // 80x25 cells stay in view.
  fit(width, height, ratio) {
    const fits = Math.min(width * ratio / this.canvas.width, height * ratio / this.canvas.height);
    const k = fits >= 1 ? Math.floor(fits) : Math.max(fits, 0.1);
    this.scale = k / ratio;
    this.canvas.style.width = `${this.canvas.width * this.scale}px`;
    this.canvas.style.height = `${this.canvas.height * this.scale}px`;
    this.placeCursor();
  }

  placeCursor() {
    const { row, col, visible, first, last } = this.cursor;
    const el = this.cursorEl;
    const lineTop = Math.round(Math.min(first, SHAPE_LINES - 1) * CELL_H / SHAPE_LINES);
    const lineBottom = Math.round((Math.min(Math.max(last, first), SHAPE_LINES - 1) + 1) * CELL_H / SHAPE_LINES);
    el.hidden = !visible;
    const attr = this.cells[((row - 1) * COLS + (col - 1)) * 2 + 1];
    el.style.background = PALETTE[attr & 15];
    el.style.left = `${(col - 1) * CELL_W * this.scale}px`;
    el.style.top = `${((row - 1) * CELL_H + lineTop) * this.scale}px`;
    el.style.width = `${CELL_W * this.scale}px`;
    el.style.height = `${(lineBottom - lineTop) * this.scale}px`;
    // A moved cursor shows at once, then blinks.
    el.style.animation = 'none';
    void el.offsetWidth;
    el.style.animation = '';
  }

  // Nothing shown: blank cells in the PC's default colours, no cursor.
  clear() {
    const blank = new Uint8Array(ROWS * COLS * 2);
    for (let i = 1; i < blank.length; i += 2) blank[i] = 0x07;
    this.show(blank, 1, 1, false, this.cursor.first, this.cursor.last);
  }

  stop() {
    if (this.blinkTimer) clearInterval(this.blinkTimer);
    this.blinkTimer = null;
  }
}
