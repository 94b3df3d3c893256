#pragma once
// A terminal, as far as the renderer uses one: bytes in, the cells, colours
// and cursor it shows out. Tests feed it what was sent and compare the
// result with the frame meant, not the bytes with a golden. Its glyphs,
// widths and line-drawing set are its own data, written apart from the
// console's tables, so that a wrong table there fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/frame.hpp"
#include "drawing/seven_bit.hpp"
#include "drawing/term_caps.hpp"
#include "keys/utf8.hpp"

namespace console::tty {

// PC colour <-> ANSI index (bits 0 and 2 swapped), and the PC palette.
inline constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
inline constexpr std::uint32_t kRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// ---- The terminal's own data ----------------------------------------------

// What the PC shows for each code, in order: the IBM graphic characters
// for 1-31 and 127, a blank for 0 and a no-break space for 255.
inline constexpr std::string_view kPcGlyphs =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// Those of East Asian width "ambiguous" (Unicode 14).
inline constexpr std::string_view kAmbiguousGlyphs =
    "♥♣♠•○♂♀♪↕¶§↑↓→←∟↔▲▼üéàêèìæÆòùáíóúªº¿½¼¡▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤"
    "╥╙╘╒╓╫╪┘┌█▄▌▀αßΓπΣστΦΘΩδ∞φε∩≡±≥≤÷≈°·√ⁿ²■";

// The DEC special graphics for 0x5F-0x7E, and for + , - . 0 the arrows
// and block that terminfo's acsc also names (tmux and the Linux console
// draw them).
inline constexpr std::string_view kDecGraphics = " ◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
inline constexpr std::string_view kDecArrowsAndBlock = "+→,←-↑.↓0█";

// The characters of UTF-8 text; a broken sequence is U+FFFD.
inline std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  while (!text.empty()) {
    const console::tty::Utf8Char first = console::tty::firstUtf8Char(text);
    out.push_back(first.c.value_or(U'\uFFFD'));
    text.remove_prefix(first.size);
  }
  return out;
}

// The glyph the PC shows for `code`.
inline char32_t pcGlyph(std::uint8_t code) {
  static const std::vector<char32_t> glyphs = decodeUtf8(kPcGlyphs);
  return glyphs.at(code);
}

inline bool ambiguousWidth(char32_t glyph) {
  static const std::vector<char32_t> ambiguous = decodeUtf8(kAmbiguousGlyphs);
  return std::find(ambiguous.begin(), ambiguous.end(), glyph) != ambiguous.end();
}

// The glyph a byte shows while the DEC special graphics are in use.
inline char32_t decGlyph(unsigned char byte) {
  static const std::vector<char32_t> graphics = decodeUtf8(kDecGraphics);
  static const std::vector<char32_t> extra = decodeUtf8(kDecArrowsAndBlock);
  if (byte >= 0x5F && byte <= 0x7E) return graphics.at(byte - 0x5F);
  for (std::size_t i = 0; i + 1 < extra.size(); i += 2) {
    if (extra[i] == byte) return extra[i + 1];
  }
  return byte;
}

// ---- The terminal -------------------------------------------------------------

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
  // What the terminal was told to do, counted: judged by these, a test
  // needs no byte strings.
  struct Counts {
    int saves = 0, restores = 0;  // DECSC, DECRC
    int screenErases = 0;         // ED
    int scrolls = 0;              // lines moved up within the scroll region
    int regionSets = 0;           // DECSTBM
    int colourChanges = 0;        // SGR
    int synchronized = 0;         // frames begun in synchronized output
  };
  const Counts& counts() const { return counts_; }
  // Counts and writes from now on.
  void resetCounts() {
    counts_ = Counts{};
    written_.clear();
  }
  // Where each glyph was written, in order (REP included).
  const std::vector<std::pair<int, int>>& written() const { return written_; }
  // The text of a row, as shown.
  std::u32string rowText(int r) const {
    std::u32string text;
    for (int c = 1; c <= cols_; ++c) text += at(r, c).glyph;
    return text;
  }
  // Like tmux 3.3: REP repeats an ASCII glyph and ignores any other.
  void repeatOnlyAscii() { repeatOnlyAscii_ = true; }
  // A byte of 0x80 or above is a fault (a locale that is not UTF-8).
  void sevenBit() { sevenBit_ = true; }
  // The DEC special graphics are in use (G0 or G1 chosen, whichever holds them).
  bool lineDrawingInUse() const { return decSet_[shifted_ ? 1 : 0]; }

 private:
  TermCell& cell(int r, int c) { return cells_[(r - 1) * cols_ + (c - 1)]; }
  TermCell blank() const { return bce_ ? TermCell{' ', fg_, bg_, false, false} : TermCell{}; }

  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) return escape(b, i + 1);
    if (c < 0x20) last_.reset();  // REP repeats only a glyph right before it
    if (c == 0x0E || c == 0x0F)
      shifted_ = c == 0x0E;  // SO: G1, SI: G0
    else if (c == '\r')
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
    if (c0 >= 0x80 && sevenBit_) ADD_FAILURE() << "byte " << int{c0} << " sent to a 7-bit terminal";
    const console::tty::Utf8Char first = console::tty::firstUtf8Char(std::string_view(b).substr(i));
    if (!first.c) ADD_FAILURE() << "broken UTF-8 at byte " << int{c0};
    const std::size_t len = first.size;
    char32_t u = first.c.value_or(U'\uFFFD');
    if (len == 1 && lineDrawingInUse()) u = decGlyph(c0);
    const bool wide = wide_ && ambiguousWidth(u);
    put(u, wide);
    last_ = {u, wide};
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
    written_.emplace_back(row_, col_);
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
    counts_.scrolls += n;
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
    if (b[i] == '(' || b[i] == ')') {
      // Designates G0 or G1: 0 the DEC special graphics, B ASCII.
      if (b[i + 1] != '0' && b[i + 1] != 'B') ADD_FAILURE() << "unexpected set " << b[i + 1];
      decSet_[b[i] == '(' ? 0 : 1] = b[i + 1] == '0';
      return i + 2;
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
    ++(save ? counts_.saves : counts_.restores);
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
        ++counts_.screenErases;
        for (auto& c : cells_) c = blank();
        break;
      case 'S':
        scrollUp(n1);
        break;
      case 'r':
        ++counts_.regionSets;
        top_ = n1;
        bottom_ = n.size() > 1 && n[1] ? n[1] : rows_;
        row_ = 1;
        col_ = 1;
        break;
      case 'm':
        ++counts_.colourChanges;
        sgr(n);
        break;
      default:
        ADD_FAILURE() << "unexpected CSI " << params << inter << final;
    }
  }

  void privateMode(int mode, char final) {
    if (mode == 25)
      visible_ = final == 'h';
    else if (mode == 2026 && final == 'h')
      ++counts_.synchronized;
    else if (final == 'c')
      style_ = 100 + mode;               // Linux cursor size
    else if (mode != 2026 && mode != 7)  // autowrap: never wraps here, off or on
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
  Counts counts_;
  std::vector<std::pair<int, int>> written_;
  std::optional<std::pair<char32_t, bool>> last_;  // the glyph REP repeats, and its width
  bool repeatOnlyAscii_ = false;
  bool sevenBit_ = false;
  std::array<bool, 2> decSet_{};  // G0 and G1 hold the DEC special graphics
  bool shifted_ = false;          // SO: G1 in use
};

// ---- Checking ------------------------------------------------------------

// What a cell of ambiguous width may show on a terminal that draws those
// glyphs two columns wide: the glyph itself; the second column of the same
// glyph, or of any glyph where the cell is a blank of that background; the
// same picture one column wide (a full block as a blank of its colour, a
// left half block or dark shade as the right half block or light shade,
// colours swapped); or some other glyph one column wide in its colours.
inline bool showsOnWide(const Terminal& t, int r, int c, const Cell& want) {
  const TermCell& got = t.at(r, c);
  const int fg = want.attr & 15, bg = backgroundOf(want);
  const bool blink = (want.attr & 128) != 0;
  if (got.rightHalf) {
    const TermCell& left = t.at(r, c - 1);
    if (isBlank(want)) return left.bg == bg;
    return left.glyph == pcGlyph(want.ch) && left.fg == fg && left.bg == bg && left.blink == blink;
  }
  if (isBlank(want)) return got.glyph == ' ' && got.bg == bg;
  const bool swapped = got.fg == bg && got.bg == fg && !blink;
  if (want.ch == 0xDB && got.glyph == ' ' && got.bg == fg) return true;
  if (want.ch == 0xDD && got.glyph == pcGlyph(0xDE) && swapped) return true;
  if (want.ch == 0xB2 && got.glyph == pcGlyph(0xB0) && swapped) return true;
  if (got.fg != fg || got.bg != bg || got.blink != blink || got.glyph == ' ') return false;
  if (got.glyph == pcGlyph(want.ch)) return true;
  return got.glyph < 0x7F;  // a narrow stand-in
}

// Cells of the frame the terminal shows wrongly (glyph, colours, blink; a
// blank only by its background). On an ambiguous-wide terminal an
// ambiguous glyph, and a blank beside one, may show as described above;
// every other glyph must stand in its own column. Where only 7-bit bytes
// may be sent, the frame meant is its 7-bit form, and no frame leaves the
// line-drawing set in use.
inline std::string mismatches(const Terminal& t, const Frame& meant, const TermCaps& caps) {
  const Frame f = caps.sevenBit ? sevenBitForm(meant, caps.lines) : meant;
  std::string out;
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      const Cell& want = f.at(r, c);
      const TermCell& got = t.at(r, c);
      bool ok = false;
      if (caps.ambiguousWide && !caps.sevenBit &&
          (ambiguousWidth(pcGlyph(want.ch)) || (isBlank(want) && got.rightHalf))) {
        ok = showsOnWide(t, r, c, want);
      } else {
        ok = !got.rightHalf &&
             (isBlank(want)
                  ? got.glyph == ' ' && got.bg == backgroundOf(want)
                  : got.glyph == pcGlyph(want.ch) && got.fg == (want.attr & 15) &&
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
  if (caps.sevenBit && t.lineDrawingInUse()) out += "line-drawing set left in use ";
  return out;
}

}  // namespace console::tty
