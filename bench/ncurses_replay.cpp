// Replays a recorded session (see session_record.cpp) through ncurses, the
// yardstick for the console's renderer: each frame drawn cell by cell with
// its glyph, colours and blink, the cursor placed and shown or hidden, then
// one refresh. ncurses at its best: scrolling and insert/delete line
// allowed, newline translation off so it may move with line feeds.
// "frame N" goes to standard error before each frame and "end" after the
// last, as replay_probe does, so a trace of write calls splits by frame.
//   ncurses_replay [hold] FRAMES   (needs a UTF-8 locale and TERM set;
//                                   hold: wait for a key after the last)
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "keys/cp437.hpp"
#include "session_frames.hpp"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace {

// PC colours are IRGB with blue in bit 0; curses numbers red as 1.
constexpr short kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short pairOf(int fg, int bg) {
  return static_cast<short>(1 + fg * 8 + bg);
}

void definePairs() {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const short bright = fg >= 8 && COLORS >= 16 ? 8 : 0;
      init_pair(pairOf(fg, bg), static_cast<short>(kCursesOfPc[fg & 7] + bright), kCursesOfPc[bg]);
    }
  }
}

// With 8 colours (TERM=linux) a bright foreground is bold.
attr_t attributesOf(std::uint8_t attr) {
  attr_t a = (attr & 128) ? A_BLINK : A_NORMAL;
  if ((attr & 8) && COLORS < 16) a |= A_BOLD;
  return a;
}

void drawCell(int row, int col, std::uint8_t code, std::uint8_t attr) {
  const wchar_t glyph[2] = {static_cast<wchar_t>(console::tty::glyphOf(code)), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, attributesOf(attr), pairOf(attr & 15, (attr >> 4) & 7), nullptr);
  mvadd_wch(row - 1, col - 1, &cell);  // the last cell answers ERR yet is kept
}

void drawFrame(const bench::RecordedFrame& f) {
  for (int r = 1; r <= bench::kRows; ++r) {
    for (int c = 1; c <= bench::kCols; ++c) drawCell(r, c, f.code(r, c), f.attr(r, c));
  }
  curs_set(f.cursorVisible ? 1 : 0);
  move(f.cursorRow - 1, f.cursorCol - 1);
}

}  // namespace

int main(int argc, char** argv) {
  const bool hold = argc == 3 && std::strcmp(argv[1], "hold") == 0;
  if (argc != 2 && !hold) {
    std::fprintf(stderr, "usage: ncurses_replay [hold] FRAMES\n");
    return 2;
  }
  const auto frames = bench::readFrames(argv[argc - 1]);
  if (!frames) {
    std::fprintf(stderr, "cannot read %s\n", argv[argc - 1]);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  typeahead(-1);
  idlok(stdscr, TRUE);
  idcok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  start_color();
  use_default_colors();  // pair 0 is the terminal's own colours: a shorter reset
  definePairs();
  int n = 0;
  for (const bench::RecordedFrame& f : *frames) {
    std::fprintf(stderr, "frame %d\n", ++n);
    drawFrame(f);  // curs_set writes at once: counted with this frame
    refresh();
  }
  std::fprintf(stderr, "end\n");
  if (hold) getch();
  endwin();
  return 0;
}
