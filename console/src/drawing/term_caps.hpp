#pragma once
// What the renderer may assume about the terminal it draws on.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace console::tty {

// A terminal's line-drawing set (the DEC special graphics), as its
// terminfo entry describes it: the byte that draws each glyph while the set
// is in use, and the sequences that enter and leave the set and, sent once
// before the first entry, make it available.
struct LineDrawing {
  std::array<char, 128> bytes{};  // by VT100 name (acsc's first of a pair); 0: none
  std::string enter;              // smacs
  std::string exit;               // rmacs
  std::string enable;             // enacs, may be empty

  bool has(char name) const { return name != '\0' && byteOf(name) != '\0'; }
  char byteOf(char name) const {
    const auto index = static_cast<unsigned char>(name);
    return index < bytes.size() ? bytes[index] : '\0';
  }
};

// The set from terminfo's acsc, smacs, rmacs and enacs (padding such as
// $<2> dropped); none where one of the first three is missing, anything
// holds a byte of 0x80 or above, or the set is chosen by SGR.
std::optional<LineDrawing> lineDrawingOf(std::string_view acsc, std::string_view enter,
                                         std::string_view exit, std::string_view enable);

struct TermCaps {
  int rows = 25;  // the terminal's size
  int cols = 80;
  bool trueColour = false;      // the exact PC palette via 38;2 / 48;2
  bool ambiguousWide = false;   // draws East Asian ambiguous glyphs two columns wide
  bool syncOutput = true;       // worth wrapping frames in mode 2026
  bool linuxConsole = false;    // no SU, no DECSCUSR (its own cursor sizes), no 2026
  bool backgroundErase = true;  // erases fill with the current background (not GNU screen)
  // DECSC/DECRC have a saved cursor of their own; GNU screen's is the one
  // leaving the alternate screen restores, so the shell's cursor would be lost.
  bool saveCursor = true;
  bool repeatAscii = false;    // REP (CSI n b) repeats an ASCII glyph just written
  bool repeatUnicode = false;  // ... any other glyph too (tmux 3.3 repeats only ASCII)
  // The locale's character set is not UTF-8: only bytes below 0x80 are
  // sent, glyphs drawn from `lines` or as ASCII stand-ins.
  bool sevenBit = false;
  LineDrawing lines;  // empty: the terminal has no line-drawing set

  // The terminal can show the screen (rows 1-24 at least).
  bool bigEnough() const { return rows >= 24 && cols >= 80; }
  // Rows of the screen the terminal shows: 24 or 25.
  int shownRows() const { return rows >= 25 ? 25 : 24; }
};

// The start-up probe, drawn at the start of row 2 before the first frame (on
// row 2 so that its answer, CSI 2;col R, cannot be a modified F3):
// U+2550 (of ambiguous East Asian width) and REP 3, 'a' and REP 5, then a
// cursor position report. The column reported answers three questions:
// 1 + (1 or 2 columns for U+2550, and as many again three times if REP
// repeated it) + (1 for 'a', 5 more if REP repeated it); no two answers
// coincide.
inline constexpr std::string_view kStartupProbe =
    "\x1b[2H\xe2\x95\x90"
    "\x1b[3ba\x1b[5b\x1b[6n";

// The same questions where only 7-bit bytes may be sent: '-' in place of
// U+2550, so the answer says only whether REP repeats ASCII.
inline constexpr std::string_view kStartupProbeSevenBit =
    "\x1b[2H-"
    "\x1b[3ba\x1b[5b\x1b[6n";

inline std::string_view startupProbe(const TermCaps& caps) {
  return caps.sevenBit ? kStartupProbeSevenBit : kStartupProbe;
}

// Takes in the probe's answer, the cursor's column; an answer that fits no
// case changes nothing.
void learnFromProbe(TermCaps& caps, int reportedCol);

// Capabilities from TERM, COLORTERM and TMUX (any may be null).
TermCaps capsFromEnvironment(const char* term, const char* colorTerm, const char* tmux = nullptr);

}  // namespace console::tty
