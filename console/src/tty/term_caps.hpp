#pragma once
// What the renderer may assume about the terminal it draws on.
#include <string_view>

namespace console::tty {

struct TermCaps {
  int rows = 25;  // the terminal's size
  int cols = 80;
  bool trueColour = false;      // the exact PC palette via 38;2 / 48;2
  bool ambiguousWide = false;   // draws East Asian ambiguous glyphs two columns wide
  bool syncOutput = true;       // worth wrapping frames in mode 2026
  bool linuxConsole = false;    // no SU, no DECSCUSR (its own cursor sizes), no 2026
  bool backgroundErase = true;  // erases fill with the current background (not GNU screen)
  bool repeat = false;          // REP (CSI n b) repeats the glyph just written

  // The terminal can show the screen (rows 1-24 at least).
  bool bigEnough() const { return rows >= 24 && cols >= 80; }
  // Rows of the screen the terminal shows: 24 or 25.
  int shownRows() const { return rows >= 25 ? 25 : 24; }
};

// The start-up probe, drawn at the top left before the first frame:
// U+2550 (of ambiguous East Asian width), 'a' and REP 3, then a cursor
// position report. The column reported answers both questions: 3 where
// ambiguous glyphs are narrow, 4 where they are wide, 3 more where REP
// repeated the 'a'.
inline constexpr std::string_view kStartupProbe =
    "\x1b[H\xe2\x95\x90"
    "a\x1b[3b\x1b[6n";

// Takes in the probe's answer, the cursor's column; an answer that fits no
// case changes nothing.
void learnFromProbe(TermCaps& caps, int reportedCol);

// Capabilities from TERM, COLORTERM and TMUX (any may be null).
TermCaps capsFromEnvironment(const char* term, const char* colorTerm, const char* tmux = nullptr);

}  // namespace console::tty
