#pragma once
// What the renderer may assume about the terminal it draws on.
namespace console::tty {

struct TermCaps {
  int rows = 25;  // the terminal's size
  int cols = 80;
  bool trueColour = false;      // the exact PC palette via 38;2 / 48;2
  bool ambiguousWide = false;   // draws East Asian ambiguous glyphs two columns wide
  bool syncOutput = true;       // worth wrapping frames in mode 2026
  bool linuxConsole = false;    // no SU, no DECSCUSR (its own cursor sizes), no 2026
  bool backgroundErase = true;  // erases fill with the current background (not GNU screen)

  // The terminal can show the screen (rows 1-24 at least).
  bool bigEnough() const { return rows >= 24 && cols >= 80; }
  // Rows of the screen the terminal shows: 24 or 25.
  int shownRows() const { return rows >= 25 ? 25 : 24; }
};

// Capabilities from TERM, COLORTERM and TMUX (any may be null).
TermCaps capsFromEnvironment(const char* term, const char* colorTerm, const char* tmux = nullptr);

}  // namespace console::tty
