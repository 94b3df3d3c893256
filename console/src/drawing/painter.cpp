#include "drawing/painter.hpp"

#include <string_view>

#include "keys/cp437.hpp"

namespace console::tty {
namespace {

constexpr int kWindowRows = Screen::kWindowRows;
constexpr int kMaxRewrite = 6;  // cells worth rewriting instead of a cursor move
constexpr int kMaxBackspaces = 3;
constexpr int kMaxLineFeeds = 3;
constexpr int kCellLines = 14;         // scan lines of the PC's character cell
constexpr std::size_t kJumpBytes = 5;  // moves this long might be a DECRC
constexpr std::string_view kSaveCursor =
    "\x1b"
    "7";
constexpr std::string_view kRestoreCursor =
    "\x1b"
    "8";

static_assert(kSaveCursor.size() == kSaveBytes);
static_assert(kRestoreCursor.size() == kRestoreBytes);
// The longest move: CSI n A or B, then a rewrite of kMaxRewrite glyphs of
// up to 3 bytes each.
static_assert(MoveBytes::kCapacity >= 5 + 3 * kMaxRewrite);

// CSI n final, n left out where it is 1.
MoveBytes moveCsi(int n, char final) {
  MoveBytes bytes("\x1b[");
  if (n != 1) bytes.number(n);
  return bytes.append(1, final);
}

std::string csi(int n, char final) {
  return std::string(moveCsi(n, final).view());
}

MoveBytes cup(int row, int col) {
  MoveBytes bytes("\x1b[");
  if (row != 1 || col != 1) bytes.number(row);
  if (col != 1) bytes.append(1, ';').number(col);
  return bytes.append(1, 'H');
}

// Scan lines a PC cursor shape covers in the 14-line cell; a first line
// below the last wraps round the cell, which shows as a full block.
int heightOf(CursorShape shape) {
  return shape.last >= shape.first ? shape.last - shape.first + 1 : kCellLines;
}

// DECSCUSR styles, blinking as the PC's cursor does: a shape covering more
// than half the cell is a block, the rest (lower half, the thin lines) an
// underline, the closest of the three styles to a low bar.
int styleOf(CursorShape shape) {
  return heightOf(shape) > kCellLines / 2 ? 1 : 3;
}
// The Linux console's own sizes come closer: 2 underline, 3 lower third,
// 4 lower half, 5 two thirds, 6 full block.
int linuxSizeOf(CursorShape shape) {
  const int h = heightOf(shape);
  if (h <= 2) return 2;
  if (h <= 5) return 3;
  if (h <= 7) return 4;
  if (h <= 10) return 5;
  return 6;
}

}  // namespace

void Painter::moveTo(int row, int col, const Cell* next) {
  if (st_.row == row && st_.col == col) return;
  const MoveBytes move = movement(st_.row, st_.col, row, col);
  const TermState::Saved* saved = st_.saved ? &*st_.saved : nullptr;
  if (saved && saved->row == row && saved->col == col &&
      kRestoreCursor.size() + penBytes(saved->pen, next) < move.size() + penBytes(st_.pen, next)) {
    out_ += kRestoreCursor;
    st_.pen = saved->pen;
  } else {
    out_ += move.view();
  }
  if (jumps_ && move.size() >= kJumpBytes) jumps_->push_back(Jump{Spot{row, col}, move.size()});
  st_.row = row;
  st_.col = col;
  if (!next) reached();  // else once the colours for `next` are set
}

// The cursor stands somewhere new: saved there if that was asked for.
void Painter::reached() {
  if (!saveAt_ || st_.row != saveAt_->row || st_.col != saveAt_->col) return;
  saveAt_.reset();
  if (st_.saved && st_.saved->row == st_.row && st_.saved->col == st_.col &&
      st_.saved->pen == st_.pen)
    return;
  out_ += kSaveCursor;
  st_.saved = TermState::Saved{st_.row, st_.col, st_.pen};
}

MoveBytes Painter::movement(int fromRow, int fromCol, int row, int col) const {
  if (fromRow == row && fromCol == col) return {};
  MoveBytes best = cup(row, col);
  if (fromRow == row) {
    best.keepShorter(horizontal(fromCol, col, row));
  } else if (fromRow != 0) {
    // A few LFs, never from row 24: there one would scroll.
    const int down = row - fromRow;
    if (down >= 1 && down <= kMaxLineFeeds && row <= kWindowRows) {
      const auto feeds = static_cast<std::size_t>(down);
      best.keepShorter(MoveBytes().append(feeds, '\n').append(horizontal(fromCol, col, row)));
      best.keepShorter(MoveBytes("\r").append(feeds, '\n').append(horizontal(1, col, row)));
    }
    const int rows = row - fromRow;
    best.keepShorter(moveCsi(rows > 0 ? rows : -rows, rows > 0 ? 'B' : 'A')
                         .append(horizontal(fromCol, col, row)));
  }
  return best;
}

MoveBytes Painter::horizontal(int fromCol, int toCol, int row) const {
  if (fromCol == toCol) return {};
  MoveBytes best = MoveBytes("\x1b[").number(toCol).append(1, 'G');
  best.keepShorter(toCol == 1 ? MoveBytes("\r") : MoveBytes("\r").append(moveCsi(toCol - 1, 'C')));
  if (fromCol == 0) return best;
  if (toCol > fromCol) {
    best.keepShorter(moveCsi(toCol - fromCol, 'C'));
    if (auto same = rewrite(row, fromCol, toCol)) best.keepShorter(*same);
  } else {
    const int back = fromCol - toCol;
    if (back <= kMaxBackspaces) best.keepShorter(MoveBytes().append(back, '\b'));
    best.keepShorter(moveCsi(back, 'D'));
  }
  return best;
}

// Moving right by writing again what the cells already show, when they are
// in the current colours, or a blank over a cell still to be drawn.
std::optional<MoveBytes> Painter::rewrite(int row, int fromCol, int toCol) const {
  if (!st_.valid || !st_.pen || toCol - fromCol > kMaxRewrite) return std::nullopt;
  MoveBytes bytes;
  std::string glyph;
  for (int c = fromCol; c < toCol; ++c) {
    if (pending_ && (*pending_)(row, c)) {
      if (switchBytes(false) > 0) return std::nullopt;
      bytes.append(1, ' ');
      continue;
    }
    const Cell& cell = st_.at(row, c);
    const Pen pen = penOf(cell.attr);
    const bool colours = isBlank(cell) ? pen.bg == st_.pen->bg : pen == *st_.pen;
    if (!colours || drawnWide(cell.ch) || switchBytes(inLineDrawing(cell.ch)) > 0)
      return std::nullopt;
    glyph.clear();
    if (caps_.sevenBit) {
      glyph += inLineDrawing(cell.ch) ? caps_.lines.byteOf(lineDrawingName(cell.ch))
                                      : asciiStandIn(cell.ch);
    } else {
      appendGlyph(glyph, cell.ch);
    }
    bytes.append(glyph);
  }
  return bytes;
}

std::optional<Pen> Painter::penWanted(const std::optional<Pen>& from, const Cell& cell) const {
  Pen want = penOf(cell.attr);
  if (isBlank(cell)) {
    // Only the background of a blank shows: its foreground is the next
    // glyph's when that glyph shares the background, else left as it is.
    if (from && from->bg == want.bg) return std::nullopt;
    if (next_ && next_->bg == want.bg) {
      want = *next_;
    } else if (from) {
      want.fg = from->fg;
      want.blink = from->blink;
    }
  }
  if (from == want) return std::nullopt;
  return want;
}

std::size_t Painter::penBytes(const std::optional<Pen>& from, const Cell* cell) const {
  if (!cell) return 0;
  const std::optional<Pen> want = penWanted(from, *cell);
  if (!want) return 0;
  std::string bytes;
  appendSgr(bytes, from, *want, caps_.trueColour);
  return bytes.size();
}

void Painter::penFor(const Cell& cell) {
  const std::optional<Pen> want = penWanted(st_.pen, cell);
  if (!want) return;
  appendSgr(out_, st_.pen, *want, caps_.trueColour);
  st_.pen = want;
}

void Painter::glyph(int row, int col, const Cell& cell) {
  moveTo(row, col, &cell);
  penFor(cell);
  reached();
  putGlyph(cell.ch);
  st_.at(row, col) = cell;
  if (drawnWide(cell.ch) && col < Frame::kCols) st_.at(row, col + 1) = cell;
  st_.col = columnAfter(col, cell.ch);
  reached();
}

void Painter::run(int row, int col, int count, const Cell& cell) {
  if (count < 2 || !repeats(cell, count)) {
    for (int c = col; c < col + count; ++c) glyph(row, c, cell);
    return;
  }
  // Nothing may come between the glyph and its REP, a DECSC neither.
  const std::optional<Spot> saveAt = saveAt_;
  saveAt_.reset();
  glyph(row, col, cell);
  saveAt_ = saveAt;
  out_ += repeatSequence(count - 1);
  for (int c = col + 1; c < col + count; ++c) st_.at(row, c) = cell;
  st_.col = columnAfter(col + count - 1, cell.ch);
  reached();
}

bool Painter::repeats(const Cell& cell, int count) const {
  // Glyphs of the line-drawing set are never repeated: what REP repeats
  // there differs between terminals.
  const bool ascii = caps_.sevenBit ? !inLineDrawing(cell.ch) : glyphOf(cell.ch) < 0x80;
  const bool allowed = ascii ? caps_.repeatAscii : caps_.repeatUnicode && !caps_.sevenBit;
  if (!allowed || drawnWide(cell.ch)) return false;
  return repeatSequence(count - 1).size() < glyphBytes(cell) * static_cast<std::size_t>(count - 1);
}

std::size_t Painter::runBytes(const Cell& cell, int count) const {
  const std::size_t one = glyphBytes(cell);
  const std::size_t switching = switchBytes(inLineDrawing(cell.ch));
  if (count < 2 || !repeats(cell, count)) return switching + one * static_cast<std::size_t>(count);
  return switching + one + repeatSequence(count - 1).size();
}

std::size_t Painter::glyphBytes(const Cell& cell) const {
  if (caps_.sevenBit) return 1;
  std::string bytes;
  appendGlyph(bytes, cell.ch);
  return bytes.size();
}

void Painter::putGlyph(std::uint8_t ch) {
  if (!caps_.sevenBit) return appendGlyph(out_, ch);
  const bool lineDrawing = inLineDrawing(ch);
  switchTo(lineDrawing);
  out_ += lineDrawing ? caps_.lines.byteOf(lineDrawingName(ch)) : asciiStandIn(ch);
}

bool Painter::inLineDrawing(std::uint8_t ch) const {
  return caps_.sevenBit && (ch < 0x20 || ch > 0x7E) && caps_.lines.has(lineDrawingName(ch));
}

std::size_t Painter::switchBytes(bool lineDrawing) const {
  using Charset = TermState::Charset;
  if (!caps_.sevenBit) return 0;
  if (st_.charset == (lineDrawing ? Charset::kLineDrawing : Charset::kAscii)) return 0;
  if (!lineDrawing) return caps_.lines.exit.size();
  return caps_.lines.enter.size() + (st_.lineDrawingEnabled ? 0 : caps_.lines.enable.size());
}

// Where the state is unknown the ASCII set is chosen too: another program
// may have left the line-drawing set in use.
void Painter::switchTo(bool lineDrawing) {
  using Charset = TermState::Charset;
  if (switchBytes(lineDrawing) == 0) {
    if (caps_.sevenBit) st_.charset = lineDrawing ? Charset::kLineDrawing : Charset::kAscii;
    return;
  }
  if (lineDrawing) {
    if (!st_.lineDrawingEnabled) out_ += caps_.lines.enable;
    st_.lineDrawingEnabled = true;
    out_ += caps_.lines.enter;
  } else {
    out_ += caps_.lines.exit;
  }
  st_.charset = lineDrawing ? Charset::kLineDrawing : Charset::kAscii;
}

void Painter::leaveLineDrawing() {
  if (st_.charset == TermState::Charset::kLineDrawing) switchTo(false);
}

std::string Painter::repeatSequence(int count) {
  return csi(count, 'b');
}

// Autowrap is off: past column 80 the cursor stays (an 80-column terminal)
// or stands in column 81 (a wider one). A glyph drawn two columns wide
// moves it two, unless that reaches the edge.
int Painter::columnAfter(int col, std::uint8_t ch) const {
  const int next = col + (drawnWide(ch) ? 2 : 1);
  if (next <= Frame::kCols) return next;
  if (next > Frame::kCols + 1) return 0;
  return caps_.cols > Frame::kCols ? Frame::kCols + 1 : Frame::kCols;
}

bool Painter::drawnWide(std::uint8_t ch) const {
  return caps_.ambiguousWide && !caps_.sevenBit && isAmbiguousWidth(ch);
}

void Painter::fillBlank(int row, int firstCol, int lastCol) {
  if (!caps_.backgroundErase) st_.stale[row - 1] = true;
  const Cell blank{' ', static_cast<std::uint8_t>(st_.pen->bg << 4 | st_.pen->fg)};
  for (int c = firstCol; c <= lastCol; ++c) st_.at(row, c) = blank;
}

void Painter::eraseToEndOfLine(int row, int col, const Cell& blank) {
  moveTo(row, col, &blank);
  penFor(blank);
  reached();
  out_ += "\x1b[K";
  fillBlank(row, col, Frame::kCols);
}

void Painter::eraseChars(int row, int col, int count, const Cell& blank) {
  moveTo(row, col, &blank);
  penFor(blank);
  reached();
  out_ += csi(count, 'X');
  fillBlank(row, col, col + count - 1);
}

void Painter::clearScreen(const Cell& blank) {
  penFor(blank);
  out_ += "\x1b[2J";
  st_.valid = true;
  for (int r = 1; r <= Frame::kRows; ++r) fillBlank(r, 1, Frame::kCols);
}

void Painter::scrollWindow(int count, const Cell& blank) {
  // On a 24-row terminal the window is the whole screen; on a taller one
  // row 25 stays out of the scroll region.
  if (caps_.rows > kWindowRows && st_.region != TermState::Region::kWindow) {
    out_ += "\x1b[1;24r";  // homes the cursor
    st_.region = TermState::Region::kWindow;
    st_.row = 1;
    st_.col = 1;
  }
  penFor(blank);
  if (caps_.linuxConsole) {
    // No SU there: line feeds at the bottom of the region.
    moveTo(kWindowRows, st_.col == 0 ? 1 : st_.col);
    out_ += std::string(count, '\n');
  } else {
    out_ += csi(count, 'S');
  }
  for (int r = 1; r <= kWindowRows; ++r) {
    for (int c = 1; c <= Frame::kCols && r + count <= kWindowRows; ++c)
      st_.at(r, c) = st_.at(r + count, c);
    if (r + count > kWindowRows) fillBlank(r, 1, Frame::kCols);
  }
}

void Painter::showCursor(bool visible) {
  if (st_.visible == static_cast<int>(visible)) return;
  out_ += visible ? "\x1b[?25h" : "\x1b[?25l";
  st_.visible = visible;
}

void Painter::cursorShape(CursorShape shape) {
  const int style = caps_.linuxConsole ? linuxSizeOf(shape) : styleOf(shape);
  if (st_.shape == style) return;
  out_ += caps_.linuxConsole ? "\x1b[?" + std::to_string(style) + 'c'
                             : "\x1b[" + std::to_string(style) + " q";
  st_.shape = style;
}

}  // namespace console::tty
