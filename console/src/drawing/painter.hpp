#pragma once
// The drawing operations of the renderer, each sent with as few bytes as
// the terminal's tracked state allows, and that state kept up to date.
//
// The sequences it sends, with what each does and which terminals get
// it, are listed in console/SEQUENCES.md with every other one the terminal
// device sends.
// Erases fill with the current background where the terminal does background
// colour erase; elsewhere the rows they touch are marked stale and redrawn.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/frame.hpp"
#include "drawing/move_bytes.hpp"
#include "drawing/pen.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

// A place on the screen.
struct Spot {
  int row = 0;
  int col = 0;
  friend bool operator==(const Spot&, const Spot&) = default;
};

// The bytes of a DECSC, ESC 7, and of a DECRC, ESC 8.
inline constexpr std::size_t kSaveBytes = 2;
inline constexpr std::size_t kRestoreBytes = 2;

// A move of the cursor, and its bytes.
struct Jump {
  Spot to;
  std::size_t bytes = 0;
};

// What the terminal shows, as far as the renderer knows.
struct TermState {
  enum class Region { kUnknown, kWindow };
  // What DECSC saved: where the cursor stood, and the colours then.
  struct Saved {
    int row = 0;
    int col = 0;
    std::optional<Pen> pen;
    friend bool operator==(const Saved&, const Saved&) = default;
  };

  bool valid = false;  // cells hold what is shown (false: nothing is known)
  std::array<Cell, std::size_t{Frame::kRows} * Frame::kCols> cells{};
  std::array<bool, Frame::kRows> stale{};  // rows whose cells are unknown (erased without colour)
  int row = 0;                             // cursor; 0 = unknown
  int col = 0;
  std::optional<Pen> pen;
  int visible = -1;  // DECTCEM state; -1 unknown
  int shape = -1;    // cursor style last sent; -1 unknown
  Region region = Region::kUnknown;
  std::optional<Saved> saved;  // what the renderer last saved with DECSC
  // The longer moves the last frame made: where the next frame makes one
  // of them again, the cursor is worth leaving saved there.
  std::vector<Jump> lastJumps;
  std::optional<std::pair<int, int>> notice;  // size a "too small" notice is shown for
  // 7-bit: the set glyphs are drawn from, and whether enacs was sent.
  enum class Charset { kUnknown, kAscii, kLineDrawing };
  Charset charset = Charset::kUnknown;
  bool lineDrawingEnabled = false;

  const Cell& at(int r, int c) const { return cells[(r - 1) * Frame::kCols + (c - 1)]; }
  Cell& at(int r, int c) { return cells[(r - 1) * Frame::kCols + (c - 1)]; }
};

class Painter {
 public:
  Painter(TermState& state, const TermCaps& caps, std::string& out)
      : st_(state), caps_(caps), out_(out) {}

  // The cursor to a place, `next` the cell drawn there (if known): back to
  // the place saved with DECSC where that costs less, its colours with it.
  // A DECSC asked for there comes once the colours for `next` are set.
  void moveTo(int row, int col, const Cell* next = nullptr);
  // DECSC the first time the cursor stands at `spot` (nullopt: never).
  void saveAt(std::optional<Spot> spot) { saveAt_ = spot; }
  // The longer moves made, in order, with what each costs as a move, a DECRC
  // taken in its place or not (nullptr: not kept).
  void noteJumps(std::vector<Jump>* jumps) { jumps_ = jumps; }
  // The bytes that take the cursor from one place to another (a 0 row or
  // column: not known); the cells the state holds may be rewritten.
  MoveBytes movement(int fromRow, int fromCol, int row, int col) const;
  // Where the cursor stands after a glyph written in `col`; 0 if unsure.
  int columnAfter(int col, std::uint8_t ch) const;
  // The terminal draws this glyph two columns wide (ambiguous width there);
  // its second column then holds a copy of it in the state.
  bool drawnWide(std::uint8_t ch) const;
  void glyph(int row, int col, const Cell& cell);
  // `count` copies of `cell` from `col` on: the glyph once and REP where the
  // terminal has it and that is shorter.
  void run(int row, int col, int count, const Cell& cell);
  // The bytes of that run, without moves and colours.
  std::size_t runBytes(const Cell& cell, int count) const;
  // The colours of the glyph drawn next, if known: a blank or erase that
  // changes the background sets that foreground with it.
  void expect(std::optional<Pen> next) { next_ = next; }
  // Cells that are drawn later in this frame: a move may write a blank
  // over them on its way (nullptr: none).
  using Pending = std::function<bool(int row, int col)>;
  void deferred(const Pending* pending) { pending_ = pending; }
  // The bytes sent so far.
  std::size_t written() const { return out_.size(); }
  void eraseToEndOfLine(int row, int col, const Cell& blank);
  void eraseChars(int row, int col, int count, const Cell& blank);
  void clearScreen(const Cell& blank);
  // Rows 1-24 move up by `count`; the rows that come in are blanks.
  void scrollWindow(int count, const Cell& blank);
  // Every cell of the row has been drawn since it went stale.
  void markFresh(int row) { st_.stale[row - 1] = false; }
  void showCursor(bool visible);
  void cursorShape(CursorShape shape);
  // Back to the ASCII set where the line-drawing set is in use: a frame
  // never leaves the terminal in it.
  void leaveLineDrawing();

 private:
  void penFor(const Cell& cell);
  // The colours a cell is drawn in from `from`; nullopt if they stay.
  std::optional<Pen> penWanted(const std::optional<Pen>& from, const Cell& cell) const;
  std::size_t penBytes(const std::optional<Pen>& from, const Cell* cell) const;
  void reached();
  bool repeats(const Cell& cell, int count) const;
  std::size_t glyphBytes(const Cell& cell) const;
  void putGlyph(std::uint8_t ch);
  // 7-bit: the glyph is drawn from the line-drawing set.
  bool inLineDrawing(std::uint8_t ch) const;
  // 7-bit: the bytes that switch to the set of a glyph, and the switch.
  std::size_t switchBytes(bool lineDrawing) const;
  void switchTo(bool lineDrawing);
  static std::string repeatSequence(int count);
  void fillBlank(int row, int firstCol, int lastCol);
  MoveBytes horizontal(int fromCol, int toCol, int row) const;
  std::optional<MoveBytes> rewrite(int row, int fromCol, int toCol) const;

  TermState& st_;
  const TermCaps& caps_;
  std::string& out_;
  std::optional<Pen> next_;
  const Pending* pending_ = nullptr;
  std::optional<Spot> saveAt_;
  std::vector<Jump>* jumps_ = nullptr;
};

}  // namespace console::tty
