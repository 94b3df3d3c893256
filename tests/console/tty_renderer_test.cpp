// The diff renderer, checked by what a terminal would show: its bytes go
// through a small terminal interpreter and the resulting cells are compared
// with the frame, not the bytes with a golden.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tty/cp437.hpp"
#include "tty/renderer.hpp"

namespace console::tty {
namespace {

// ---- A terminal, as far as the renderer uses one ------------------------

// PC colour <-> ANSI index (bits 0 and 2 swapped), and the PC palette.
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint32_t kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct TermCell {
  char32_t glyph = ' ';
  int fg = -1, bg = -1;  // -1: the terminal's default
  bool blink = false;
  bool rightHalf = false;  // covered by the wide glyph to its left
};

class Terminal {
 public:
  // Without background colour erase, erased cells take the default colours.
  Terminal(int rows, int cols, bool ambiguousWide, bool backgroundErase = true)
      : rows_(rows),
        cols_(cols),
        wide_(ambiguousWide),
        bce_(backgroundErase),
        cells_(rows * cols),
        bottom_(rows) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const TermCell& at(int r, int c) const { return cells_[(r - 1) * cols_ + (c - 1)]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return visible_; }
  int cursorStyle() const { return style_; }
  // DECSC and DECRC received.
  int savesAndRestores() const { return saves_; }
  // Like tmux 3.3: REP repeats an ASCII glyph and ignores any other.
  void repeatOnlyAscii() { repeatOnlyAscii_ = true; }

 private:
  TermCell& cell(int r, int c) { return cells_[(r - 1) * cols_ + (c - 1)]; }
  TermCell blank() const { return bce_ ? TermCell{' ', fg_, bg_, false, false} : TermCell{}; }

  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) return escape(b, i + 1);
    if (c < 0x20) last_.reset();  // REP repeats only a glyph right before it
    if (c == '\r')
      col_ = 1;
    else if (c == '\n')
      lineFeed();
    else if (c == '\b')
      col_ = std::max(1, col_ - 1);
    else if (c == 7)
      ++bells_;
    else if (c >= 0x20)
      return print(b, i);
    return i + 1;
  }

  std::size_t print(const std::string& b, std::size_t i) {
    const auto c0 = static_cast<unsigned char>(b[i]);
    const int len = c0 < 0x80 ? 1 : c0 < 0xE0 ? 2 : c0 < 0xF0 ? 3 : 4;
    char32_t u = len == 1 ? c0 : c0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    bool ambiguous = false;
    for (int code = 0; code < 256; ++code) {
      if (glyphOf(static_cast<std::uint8_t>(code)) == u &&
          isAmbiguousWidth(static_cast<std::uint8_t>(code)))
        ambiguous = true;
    }
    put(u, wide_ && ambiguous);
    last_ = {u, wide_ && ambiguous};
    return i + len;
  }

  // Writing in either column of a wide glyph erases the whole glyph.
  void overwrite(int col) {
    if (cell(row_, col).rightHalf && col > 1) cell(row_, col - 1) = blank();
    if (col < cols_ && cell(row_, col + 1).rightHalf) cell(row_, col + 1) = blank();
  }

  void put(char32_t u, bool wide) {
    overwrite(col_);
    if (wide && col_ < cols_) overwrite(col_ + 1);
    cell(row_, col_) = TermCell{u, fg_, bg_, blink_, false};
    if (wide && col_ < cols_) {
      cell(row_, col_ + 1) = TermCell{' ', fg_, bg_, blink_, true};
      col_ = std::min(cols_, col_ + 2);
    } else {
      col_ = std::min(cols_, col_ + 1);  // autowrap off
    }
  }

  void repeat(int n) {
    if (!last_) {
      ADD_FAILURE() << "REP with no glyph right before it";
      return;
    }
    if (repeatOnlyAscii_ && last_->first >= 0x80) {
      ADD_FAILURE() << "REP of a glyph that is not ASCII";
      return;
    }
    for (int k = 0; k < n; ++k) put(last_->first, last_->second);
  }

  void lineFeed() {
    if (row_ == bottom_)
      scrollUp(1);
    else
      row_ = std::min(rows_, row_ + 1);
  }

  void scrollUp(int n) {
    for (int k = 0; k < n; ++k) {
      for (int r = top_; r < bottom_; ++r) {
        for (int c = 1; c <= cols_; ++c) cell(r, c) = cell(r + 1, c);
      }
      for (int c = 1; c <= cols_; ++c) cell(bottom_, c) = blank();
    }
  }

  std::size_t escape(const std::string& b, std::size_t i) {
    if (b[i] == '7' || b[i] == '8') {
      saveOrRestore(b[i] == '7');
      return i + 1;
    }
    if (b[i] != '[') {
      ADD_FAILURE() << "unexpected ESC " << b[i];
      return i + 1;
    }
    ++i;
    std::string params, inter;
    bool priv = false;
    if (b[i] == '?') {
      priv = true;
      ++i;
    }
    while (b[i] >= 0x30 && b[i] <= 0x3F) params += b[i++];
    while (b[i] >= 0x20 && b[i] <= 0x2F) inter += b[i++];
    csi(params, inter, priv, b[i]);
    return i + 1;
  }

  // DECSC / DECRC: the cursor and its colours. Nothing saved: home, and
  // the default colours.
  void saveOrRestore(bool save) {
    last_.reset();
    ++saves_;
    if (save) {
      saved_ = Saved{row_, col_, fg_, bg_, blink_};
      return;
    }
    const Saved s = saved_.value_or(Saved{});
    row_ = s.row;
    col_ = s.col;
    fg_ = s.fg;
    bg_ = s.bg;
    blink_ = s.blink;
  }

  static std::vector<int> numbers(const std::string& p) {
    std::vector<int> v{0};
    for (char c : p) {
      if (c == ';')
        v.push_back(0);
      else
        v.back() = v.back() * 10 + (c - '0');
    }
    return v;
  }

  void csi(const std::string& params, const std::string& inter, bool priv, char final) {
    const auto n = numbers(params);
    const int n1 = std::max(1, n[0]);
    if (final == 'b' && !priv && inter.empty()) return repeat(n1);
    last_.reset();
    if (priv) return privateMode(n[0], final);
    if (inter == " " && final == 'q') {
      style_ = n[0];
      return;
    }
    switch (final) {
      case 'H':
        row_ = std::clamp(n1, 1, rows_);
        col_ = std::clamp(n.size() > 1 ? std::max(1, n[1]) : 1, 1, cols_);
        break;
      case 'A':
        row_ = std::max(1, row_ - n1);
        break;
      case 'B':
        row_ = std::min(rows_, row_ + n1);
        break;
      case 'C':
        col_ = std::min(cols_, col_ + n1);
        break;
      case 'D':
        col_ = std::max(1, col_ - n1);
        break;
      case 'G':
        col_ = std::clamp(n1, 1, cols_);
        break;
      case 'K':
        for (int c = col_; c <= cols_; ++c) cell(row_, c) = blank();
        break;
      case 'X':
        for (int c = col_; c < col_ + n1 && c <= cols_; ++c) cell(row_, c) = blank();
        break;
      case 'J':
        ASSERT_EQ(n[0], 2);
        for (auto& c : cells_) c = blank();
        break;
      case 'S':
        scrollUp(n1);
        break;
      case 'r':
        top_ = n1;
        bottom_ = n.size() > 1 && n[1] ? n[1] : rows_;
        row_ = 1;
        col_ = 1;
        break;
      case 'm':
        sgr(n);
        break;
      default:
        ADD_FAILURE() << "unexpected CSI " << params << inter << final;
    }
  }

  void privateMode(int mode, char final) {
    if (mode == 25)
      visible_ = final == 'h';
    else if (final == 'c')
      style_ = 100 + mode;  // Linux cursor size
    else if (mode != 2026)
      ADD_FAILURE() << "unexpected mode " << mode;
  }

  static int pcOfRgb(std::uint32_t rgb) {
    for (int i = 0; i < 16; ++i)
      if (kRgb[i] == rgb) return i;
    ADD_FAILURE() << "not a PC colour";
    return 0;
  }

  void sgr(const std::vector<int>& n) {
    for (std::size_t i = 0; i < n.size(); ++i) {
      const int v = n[i];
      if (v == 0) {
        fg_ = bg_ = -1;
        blink_ = false;
      } else if (v == 5)
        blink_ = true;
      else if (v == 25)
        blink_ = false;
      else if (v >= 30 && v <= 37)
        fg_ = kPcOfAnsi[v - 30];
      else if (v >= 90 && v <= 97)
        fg_ = 8 + kPcOfAnsi[v - 90];
      else if (v >= 40 && v <= 47)
        bg_ = kPcOfAnsi[v - 40];
      else if ((v == 38 || v == 48) && i + 4 < n.size() && n[i + 1] == 2) {
        const int pc =
            pcOfRgb(static_cast<std::uint32_t>(n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4]));
        (v == 38 ? fg_ : bg_) = pc;
        i += 4;
      } else
        ADD_FAILURE() << "unexpected SGR " << v;
    }
  }

  int rows_, cols_;
  bool wide_;
  bool bce_;
  std::vector<TermCell> cells_;
  int row_ = 1, col_ = 1, top_ = 1, bottom_;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
  bool visible_ = true;
  int style_ = 0;
  int bells_ = 0;
  struct Saved {
    int row = 1, col = 1, fg = -1, bg = -1;
    bool blink = false;
  };
  std::optional<Saved> saved_;
  int saves_ = 0;
  std::optional<std::pair<char32_t, bool>> last_;  // the glyph REP repeats, and its width
  bool repeatOnlyAscii_ = false;
};

// ---- Checking ------------------------------------------------------------

// What a cell of ambiguous width may show on a terminal that draws those
// glyphs two columns wide: the glyph itself; the second column of the same
// glyph, or of any glyph where the cell is a blank of that background; the
// same picture one column wide (a full block as a blank of its colour, a
// left half block or dark shade as the right half block or light shade,
// colours swapped); or some other glyph one column wide in its colours.
bool showsOnWide(const Terminal& t, int r, int c, const Cell& want) {
  const TermCell& got = t.at(r, c);
  const int fg = want.attr & 15, bg = backgroundOf(want);
  const bool blink = (want.attr & 128) != 0;
  if (got.rightHalf) {
    const TermCell& left = t.at(r, c - 1);
    if (isBlank(want)) return left.bg == bg;
    return left.glyph == glyphOf(want.ch) && left.fg == fg && left.bg == bg && left.blink == blink;
  }
  if (isBlank(want)) return got.glyph == ' ' && got.bg == bg;
  const bool swapped = got.fg == bg && got.bg == fg && !blink;
  if (want.ch == 0xDB && got.glyph == ' ' && got.bg == fg) return true;
  if (want.ch == 0xDD && got.glyph == glyphOf(0xDE) && swapped) return true;
  if (want.ch == 0xB2 && got.glyph == glyphOf(0xB0) && swapped) return true;
  if (got.fg != fg || got.bg != bg || got.blink != blink || got.glyph == ' ') return false;
  if (got.glyph == glyphOf(want.ch)) return true;
  return got.glyph < 0x7F;  // a narrow stand-in
}

// Cells of the frame the terminal shows wrongly (glyph, colours, blink; a
// blank only by its background). On an ambiguous-wide terminal an
// ambiguous glyph, and a blank beside one, may show as described above;
// every other glyph must stand in its own column.
std::string mismatches(const Terminal& t, const Frame& f, const TermCaps& caps) {
  std::string out;
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      const Cell& want = f.at(r, c);
      const TermCell& got = t.at(r, c);
      bool ok = false;
      if (caps.ambiguousWide && (isAmbiguousWidth(want.ch) || (isBlank(want) && got.rightHalf))) {
        ok = showsOnWide(t, r, c, want);
      } else {
        ok = !got.rightHalf &&
             (isBlank(want)
                  ? got.glyph == ' ' && got.bg == backgroundOf(want)
                  : got.glyph == glyphOf(want.ch) && got.fg == (want.attr & 15) &&
                        got.bg == backgroundOf(want) && got.blink == ((want.attr & 128) != 0));
      }
      if (!ok && out.size() < 200) {
        out += '(';
        out += std::to_string(r);
        out += ',';
        out += std::to_string(c);
        out += ") ";
      }
    }
  }
  const bool cursorShown = f.cursorVisible && f.cursorRow <= caps.shownRows();
  if (t.cursorVisible() != cursorShown) out += "cursor visibility ";
  if (cursorShown && (t.row() != f.cursorRow || t.col() != f.cursorCol)) out += "cursor position ";
  return out;
}

struct Setup {
  const char* name;
  TermCaps caps;
};

TermCaps caps(int rows, int cols, bool trueColour = false, bool wide = false, bool linux = false) {
  TermCaps c;
  c.rows = rows;
  c.cols = cols;
  c.trueColour = trueColour;
  c.ambiguousWide = wide;
  c.linuxConsole = linux;
  c.syncOutput = !linux;
  return c;
}

const std::vector<Setup> kSetups = {
    {"80x25", caps(25, 80)},
    {"80x24 shows rows 1-24", caps(24, 80)},
    {"larger 132x43", caps(43, 132)},
    {"24-bit colour", caps(25, 80, true)},
    {"ambiguous glyphs wide", caps(25, 80, false, true)},
    {"Linux console", caps(25, 80, false, false, true)},
    {"GNU screen: no background colour erase, no DECSC",
     [] {
       TermCaps c = caps(25, 80);
       c.backgroundErase = false;
       c.saveCursor = false;
       return c;
     }()},
    {"REP of any glyph (xterm)",
     [] {
       TermCaps c = caps(25, 80);
       c.repeatAscii = c.repeatUnicode = true;
       return c;
     }()},
    {"REP of ASCII glyphs only (tmux 3.3)",
     [] {
       TermCaps c = caps(25, 80);
       c.repeatAscii = true;
       return c;
     }()},
    {"REP, ambiguous glyphs wide, 24-bit colour",
     [] {
       TermCaps c = caps(25, 80, true, true);
       c.repeatAscii = c.repeatUnicode = true;
       return c;
     }()},
};

// A terminal as the capabilities describe it.
Terminal terminalFor(const TermCaps& c) {
  Terminal t(c.rows, c.cols, c.ambiguousWide, c.backgroundErase);
  if (c.repeatAscii && !c.repeatUnicode) t.repeatOnlyAscii();
  return t;
}

Frame blankFrame(std::uint8_t attr = 0x07) {
  Frame f;
  for (auto& c : f.cells) c = Cell{' ', attr};
  return f;
}

void write(Frame& f, int row, int col, std::string_view text, std::uint8_t attr) {
  for (char ch : text) f.at(row, col++) = Cell{static_cast<std::uint8_t>(ch), attr};
}

// Every code and every attribute somewhere on the screen.
Frame everything() {
  Frame f = blankFrame();
  for (int i = 0; i < 25 * 80; ++i) {
    f.cells[i] = Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i / 7) % 256)};
  }
  f.cursorRow = 12;
  f.cursorCol = 40;
  return f;
}

// A frame whose rows 1-24 are `f`'s moved up by k, with a new bottom line.
Frame scrolled(const Frame& f, int k, std::string_view newLine) {
  Frame g = f;
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) g.at(r, c) = r + k <= 24 ? f.at(r + k, c) : Cell{' ', 0x07};
  }
  write(g, 24, 1, newLine, 0x07);
  return g;
}

// A playing card dealt at (row, col): a frame in one colour with blanks
// inside, its rank and suit drawn in another.
void deal(Frame& f, int row, int col, char rank, std::uint8_t rankAttr) {
  for (int r = row; r < row + 5; ++r) write(f, r, col, "\xDD     \xDE", 0x71);
  write(f, row, col + 1, std::string(1, rank), rankAttr);
  write(f, row + 2, col + 3, "\x06", rankAttr);
  write(f, row + 4, col + 5, std::string(1, rank), rankAttr);
}

Frame textPage() {
  Frame f = blankFrame(0x1E);
  for (int r = 1; r <= 24; ++r)
    write(f, r, 3, "Line " + std::to_string(r) + " of some text \xCD\xCD\xCD", 0x1F);
  write(f, 25, 1, "F1=COMPUTE F2=CLEAR F3=MENU", 0x70);
  return f;
}

TEST(TtyRenderer, FirstFrameShowsEveryCell) {
  for (const auto& setup : kSetups) {
    TermState st;
    Terminal term = terminalFor(setup.caps);
    const Frame f = everything();
    term.feed(render(st, f, setup.caps));
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
  }
}

TEST(TtyRenderer, UnchangedFrameSendsNothing) {
  for (const auto& setup : kSetups) {
    TermState st;
    const Frame f = textPage();
    render(st, f, setup.caps);
    EXPECT_EQ(render(st, f, setup.caps), "") << setup.name;
  }
}

TEST(TtyRenderer, OneChangedCellIsFewBytes) {
  TermState st;
  const TermCaps c = caps(25, 80);
  Frame f = textPage();
  render(st, f, c);
  f.at(10, 40) = Cell{'X', 0x1F};
  const std::string bytes = render(st, f, c);
  EXPECT_LE(bytes.size(), 20u) << bytes;
}

TEST(TtyRenderer, ScrollUsesTheScrollRegion) {
  for (const auto& setup : kSetups) {
    TermState st;
    Terminal term = terminalFor(setup.caps);
    const Frame before = textPage();
    term.feed(render(st, before, setup.caps));
    const Frame after = scrolled(before, 1, "a new line");
    const std::string bytes = render(st, after, setup.caps);
    term.feed(bytes);
    EXPECT_EQ(mismatches(term, after, setup.caps), "") << setup.name;
    // Without background erase the row that comes in is written out in full.
    EXPECT_LT(bytes.size(), setup.caps.backgroundErase ? 80u : 120u) << setup.name << ": " << bytes;
    if (setup.caps.rows > 24) {
      EXPECT_NE(bytes.find("\x1b[1;24r"), std::string::npos) << setup.name;
    }
  }
}

TEST(TtyRenderer, PageSwitchClearsFirst) {
  TermState st;
  const TermCaps c = caps(25, 80);
  Terminal term(25, 80, false);
  term.feed(render(st, textPage(), c));
  Frame next = blankFrame(0x07);
  write(next, 5, 10, "MENU", 0x0F);
  const std::string bytes = render(st, next, c);
  term.feed(bytes);
  EXPECT_EQ(mismatches(term, next, c), "");
  EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_LT(bytes.size(), 60u);
}

TEST(TtyRenderer, AmbiguousGlyphsSurviveWhereDrawnWide) {
  // A separator row, a card with a suit, box corners beside lines and text
  // right after an ambiguous glyph, on a terminal drawing those two wide.
  const TermCaps c = caps(25, 80, false, true);
  Frame f = blankFrame();
  for (int col = 1; col <= 80; ++col) f.at(3, col) = Cell{0xCD, 0x0E};  // a row of double lines
  write(f, 5, 10,
        "\xDD"
        "A    "
        "\xDE",
        0x71);  // a card's top row
  write(f, 6, 10,
        "\xDD"
        "  \x03  "
        "\xDE",
        0x74);                                   // and its heart
  write(f, 8, 1, "\xC9\xCD\xCD\xCD\xBB", 0x1F);  // a box's top edge
  write(f, 9, 1,
        "\xBA"
        "x"
        "\xBA"
        "caf\x82"
        "s",
        0x1F);
  write(f, 10, 1,
        "\xDB\xDB"
        "\xB2"
        "z",
        0x02);
  for (const bool repeat : {false, true}) {
    TermCaps withRepeat = c;
    withRepeat.repeatAscii = withRepeat.repeatUnicode = repeat;
    TermState st;
    Terminal term(25, 80, true);
    term.feed(render(st, f, withRepeat));
    EXPECT_EQ(mismatches(term, f, withRepeat), "");
    // The double line reaches across the whole row, and the heart shows.
    for (int col = 1; col <= 80; ++col) {
      const TermCell& shown = term.at(3, col).rightHalf ? term.at(3, col - 1) : term.at(3, col);
      EXPECT_EQ(shown.glyph, glyphOf(0xCD)) << "column " << col;
    }
    EXPECT_EQ(term.at(6, 13).glyph, glyphOf(0x03));
    // Text after an ambiguous glyph changes; the glyph stays.
    Frame g = f;
    write(g, 9, 2, "y", 0x1F);
    write(g, 6, 14, "Q", 0x74);
    term.feed(render(st, g, withRepeat));
    EXPECT_EQ(mismatches(term, g, withRepeat), "");
  }
}

TEST(TtyRenderer, OnlyLargeFramesAreWrappedInSynchronizedOutput) {
  // A page of text over 1 KiB is; a short page and the Linux console not.
  const std::string begin = "\x1b[?2026h";
  TermState st;
  const std::string page = render(st, everything(), caps(25, 80));
  ASSERT_GT(page.size(), kSyncMinBytes);
  EXPECT_EQ(page.rfind(begin, 0), 0u);
  Frame small = blankFrame();
  write(small, 3, 3, "a short page", 0x1F);
  const std::string shortPage = render(st, small, caps(25, 80));
  EXPECT_EQ(shortPage.find(begin), std::string::npos) << shortPage;
  TermState linuxSt;
  EXPECT_EQ(render(linuxSt, everything(), caps(25, 80, false, false, true)).find(begin),
            std::string::npos);
}

TEST(TtyRenderer, ColoursFollowThePcOrder) {
  // PC 1 blue, 4 red, 6 brown, 14 yellow, blinking: checked through the
  // interpreter, which reads SGR by the ANSI order.
  TermState st;
  const TermCaps c = caps(25, 80);
  Terminal term(25, 80, false);
  Frame f = blankFrame();
  write(f, 1, 1, "B", 0x01);
  write(f, 1, 2, "R", 0x04);
  write(f, 1, 3, "N", 0x60 | 0x0E);
  write(f, 1, 4, "K", 0x80 | 0x4E);
  term.feed(render(st, f, c));
  EXPECT_EQ(mismatches(term, f, c), "");
  EXPECT_EQ(term.at(1, 4).blink, true);
}

TEST(TtyRenderer, CursorShapesAndVisibility) {
  // The shapes the programs give, in scan lines of a 14-line cell: the
  // usual thin lines, overwrite's full block and insert's lower half. On
  // DECSCUSR terminals 1 is a blinking block, 3 a blinking underline; the
  // Linux console's sizes (here 100 + size) are 2 underline, 4 lower half,
  // 6 full block.
  struct Row {
    CursorShape shape;
    int style, linuxSize;
  };
  const Row rows[] = {
      {{13, 13}, 3, 2}, {{12, 13}, 3, 2}, {{0, 13}, 1, 6}, {{7, 13}, 3, 4}, {{0, 13}, 1, 6},
  };
  for (const bool linux : {false, true}) {
    const TermCaps c = caps(25, 80, false, false, linux);
    TermState st;
    Terminal term(25, 80, false);
    Frame f = blankFrame();
    for (const Row& row : rows) {
      f.shape = row.shape;
      term.feed(render(st, f, c));
      EXPECT_EQ(term.cursorStyle(), linux ? 100 + row.linuxSize : row.style)
          << (linux ? "Linux console, " : "") << row.shape.first << "-" << row.shape.last;
    }
  }
  const TermCaps c = caps(25, 80);
  TermState st;
  Terminal term(25, 80, false);
  Frame f = blankFrame();
  term.feed(render(st, f, c));
  f.cursorVisible = false;
  term.feed(render(st, f, c));
  EXPECT_FALSE(term.cursorVisible());

  // Row 25 is not on a 24-row terminal: the cursor is hidden there.
  const TermCaps small = caps(24, 80);
  TermState st24;
  Terminal term24(24, 80, false);
  Frame g = blankFrame();
  g.cursorRow = 25;
  term24.feed(render(st24, g, small));
  EXPECT_FALSE(term24.cursorVisible());
}

TEST(TtyRenderer, SmallTerminalShowsANoticeUntilEnlarged) {
  TermState st;
  const Frame f = textPage();
  const std::string notice = render(st, f, caps(20, 60));
  EXPECT_NE(notice.find("needs 80x24, have 60x20"), std::string::npos);
  EXPECT_EQ(render(st, f, caps(20, 60)), "") << "the notice is sent once per size";
  const std::string tiny = render(st, f, caps(5, 4));
  EXPECT_EQ(tiny.find("needs"), std::string::npos) << "the notice must fit";
  Terminal term(25, 80, false);
  term.feed(render(st, f, caps(25, 80)));
  EXPECT_EQ(mismatches(term, f, caps(25, 80)), "");
}

TEST(TtyRenderer, JumpsBackToWhereTheCursorWasSaved) {
  // A card's frame is drawn first, then its rank and suit in their colour:
  // the way back to the top of the card is a DECRC. Another card comes out
  // of the same colours.
  for (const auto& setup : kSetups) {
    if (setup.caps.ambiguousWide) continue;  // rows go left to right there
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = blankFrame();
    f.cursorRow = 23;
    f.cursorCol = 1;
    term.feed(render(st, f, setup.caps));
    deal(f, 2, 30, 'A', 0x74);
    const std::string bytes = render(st, f, setup.caps);
    term.feed(bytes);
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
    EXPECT_EQ(bytes.find("\x1b"
                         "8") != std::string::npos,
              setup.caps.saveCursor)
        << setup.name << ": " << bytes;
    if (!setup.caps.saveCursor) {
      EXPECT_EQ(bytes.find("\x1b"
                           "7"),
                std::string::npos)
          << setup.name << ": " << bytes;
    }
    deal(f, 10, 10, 'K', 0x70);
    term.feed(render(st, f, setup.caps));
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
  }
}

// The bytes that draw `after` over `before` on a 16-colour xterm, checked
// cell for cell on the test terminal.
std::string bytesFrom(const Frame& before, const Frame& after) {
  const TermCaps c = caps(25, 80);
  TermState st;
  Terminal term(25, 80, false);
  term.feed(render(st, before, c));
  const std::string bytes = render(st, after, c);
  term.feed(bytes);
  EXPECT_EQ(mismatches(term, after, c), "");
  return bytes;
}

TEST(TtyRenderer, DrawsInTheColoursAlreadySetFirst) {
  // Green words on the left, red ones on the right, the terminal left in
  // red by the frame before: the red words go first, and only the green
  // ones need a colour change.
  Frame before = blankFrame();
  write(before, 20, 1, "ready", 0x04);
  Frame after = before;
  for (int r = 1; r <= 6; ++r) {
    write(after, r, 1, "green", 0x02);
    write(after, r, 40, "red", 0x04);
  }
  const std::string bytes = bytesFrom(before, after);
  std::size_t colourChanges = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t final = bytes.find_first_not_of("0123456789;", at + 2);
    colourChanges += final != std::string::npos && bytes[final] == 'm';
  }
  EXPECT_EQ(colourChanges, 1u) << bytes;
}

TEST(TtyRenderer, DrawsTheNearerOfTwoBoxesFirstOnEachRow) {
  // Two boxes side by side: each row goes back to the box it ended beside
  // (a short move) rather than to the left one.
  Frame after = blankFrame();
  for (int r = 5; r <= 8; ++r) {
    write(after, r, 10, "left!", 0x1f);
    write(after, r, 20, "right", 0x1f);
  }
  EXPECT_EQ(bytesFrom(blankFrame(), after),
            "\x1b[5;10H\x1b[97;44mleft!\x1b[5Cright\n\x1b[5Dright\x1b[10Gleft!\n\x1b[5Dleft!"
            "\x1b[5Cright\n\x1b[5Dright\x1b[10Gleft!\x1b[H");
}

TEST(TtyRenderer, KeepsTheCursorSavedWhereFramesKeepJumping) {
  // A counter far from the cursor changes in every frame: once two frames
  // running have jumped there, the cursor is left saved there, in the
  // counter's colours, and the next frames get there with a DECRC alone.
  for (const auto& setup : kSetups) {
    if (!setup.caps.saveCursor || setup.caps.ambiguousWide) continue;
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = blankFrame();
    write(f, 4, 50, "Play No. First Card  ?", 0x04);
    f.cursorRow = 4;
    f.cursorCol = 73;
    std::vector<std::string> sent;
    for (const char digit : std::string("98765")) {
      write(f, 12, 52, std::string(1, digit), 0x02);
      sent.push_back(render(st, f, setup.caps));
      term.feed(sent.back());
      ASSERT_EQ(mismatches(term, f, setup.caps), "") << setup.name << ": " << digit;
    }
    EXPECT_EQ(sent[3],
              "\x1b"
              "8"
              "6\x1b[4;73H")
        << setup.name;
    EXPECT_EQ(sent[4],
              "\x1b"
              "8"
              "5\x1b[4;73H")
        << setup.name;
  }
}

TEST(TtyRenderer, RandomFrameSequencesConverge) {
  for (const auto& setup : kSetups) {
    std::mt19937 rng(7);
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = textPage();
    for (int step = 0; step < 300; ++step) {
      switch (rng() % 8) {
        case 7:  // a counter far from the rest, as a saved cursor's target
          f.at(12, 52) = Cell{static_cast<std::uint8_t>('0' + step % 10), 0x02};
          break;
        case 6:
          deal(f, 1 + rng() % 21, 1 + rng() % 74, static_cast<char>('2' + rng() % 8),
               static_cast<std::uint8_t>(rng()));
          break;
        case 0:
          f = scrolled(f, 1 + rng() % 3, "scrolled in");
          break;
        case 1:
          f = blankFrame(static_cast<std::uint8_t>(rng() % 128));
          break;
        case 2:
          f.at(1 + rng() % 25, 1 + rng() % 80) =
              Cell{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
          break;
        case 3:
          write(f, 1 + rng() % 25, 1 + rng() % 50, "some words here",
                static_cast<std::uint8_t>(rng()));
          break;
        case 4:
          for (int c = 1 + rng() % 80; c <= 80; ++c)
            f.at(1 + step % 25, c) = Cell{' ', static_cast<std::uint8_t>(rng())};
          break;
        default:
          f.cursorRow = 1 + rng() % 25;
          f.cursorCol = 1 + rng() % 80;
          f.cursorVisible = rng() % 4 != 0;
      }
      term.feed(render(st, f, setup.caps));
      ASSERT_EQ(mismatches(term, f, setup.caps), "") << setup.name << ", step " << step;
    }
    if (!setup.caps.ambiguousWide && setup.caps.saveCursor) {
      EXPECT_GT(term.savesAndRestores(), 0) << setup.name;
    }
  }
}

}  // namespace
}  // namespace console::tty

namespace {

TEST(TermCapsFromEnvironment, KnowsWhichTerminalsEraseInColour) {
  struct Row {
    const char* term;
    const char* colorTerm;
    const char* tmux;
    bool trueColour, backgroundErase, linuxConsole;  // GNU screen alone: no DECSC either
  };
  const Row rows[] = {
      {"xterm-256color", "truecolor", nullptr, true, true, false},
      {"screen.xterm-256color", nullptr, nullptr, false, false, false},  // GNU screen
      {"screen-256color", nullptr, "/tmp/tmux-0/default,1,0", false, true, false},
      {"tmux-256color", "24bit", "/tmp/tmux-0/default,1,0", true, true, false},
      {"linux", nullptr, nullptr, false, true, true},
      {nullptr, nullptr, nullptr, false, true, false},
  };
  for (const Row& row : rows) {
    const console::tty::TermCaps caps =
        console::tty::capsFromEnvironment(row.term, row.colorTerm, row.tmux);
    const std::string name = row.term ? row.term : "(no TERM)";
    EXPECT_EQ(caps.trueColour, row.trueColour) << name;
    EXPECT_EQ(caps.backgroundErase, row.backgroundErase) << name;
    EXPECT_EQ(caps.saveCursor, row.backgroundErase) << name;
    EXPECT_EQ(caps.linuxConsole, row.linuxConsole) << name;
  }
}

}  // namespace

namespace {

TEST(TermCapsFromEnvironment, TheStartupProbeTellsWidthAndRepeat) {
  // The column the cursor stands in after the probe's U+2550 and REP 3,
  // 'a' and REP 5: tmux 3.3 repeats only the 'a', xterm both.
  struct Row {
    int col;
    bool wide, unicode, ascii;
  };
  const Row rows[] = {
      {3, false, false, false}, {4, true, false, false}, {8, false, false, true},
      {9, true, false, true},   {11, false, true, true}, {15, true, true, true},
  };
  for (const Row& row : rows) {
    console::tty::TermCaps caps;
    console::tty::learnFromProbe(caps, row.col);
    EXPECT_EQ(caps.ambiguousWide, row.wide) << row.col;
    EXPECT_EQ(caps.repeatUnicode, row.unicode) << row.col;
    EXPECT_EQ(caps.repeatAscii, row.ascii) << row.col;
  }
  for (const int nonsense : {0, 1, 2, 5, 7, 12, 80}) {
    console::tty::TermCaps caps;
    caps.ambiguousWide = true;
    console::tty::learnFromProbe(caps, nonsense);
    EXPECT_TRUE(caps.ambiguousWide) << nonsense << " changes nothing";
    EXPECT_FALSE(caps.repeatAscii || caps.repeatUnicode) << nonsense;
  }
}

}  // namespace
