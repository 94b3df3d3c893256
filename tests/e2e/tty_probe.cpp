// A test-only program for the real-terminal checks: it draws known pages on
// the terminal device and writes the screen model and every key it reads
// to files, so a script driving it in tmux can compare what tmux shows.
//
//   tty_probe DIR    writes DIR/pid, DIR/model (after each frame), DIR/keys
// Keys: P next page, S scroll the text window, C recolour everything,
// R hand the terminal to "stty -g > DIR/released" and take it back,
// Q end (status 0), F failure 5, X end with status 3; others are logged.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "console/failure.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "screen_access.hpp"

namespace {

using console::Screen;

void page0(Screen& s) {
  s.setColours(7, 0);
  s.clear();
  // Every code page 437 glyph, 64 to a row.
  for (int code = 0; code < 256; ++code) {
    s.moveCursor(1 + code / 64, 1 + code % 64);
    console::ScreenAccess(s).putGlyph(static_cast<std::uint8_t>(code));
  }
  // Every colour pair; the last row blinking.
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      s.moveCursor(6 + bg, 1 + fg * 3);
      s.setColours(fg + (bg == 7 ? 16 : 0), bg);
      s.writeText("Ab");
    }
  }
  s.setColours(14, 1);
  s.moveCursor(15, 1);
  s.writeText("\xC9\xCD\xCD\xCD\xBB double box \xDD\xDE card halves \x03\x04\x05\x06");
  s.setColours(0, 7);
  s.moveCursor(25, 1);
  s.writeText("row 25: label line");
  s.moveCursor(20, 10, 1, 0, 13);
}

void page1(Screen& s) {
  s.setColours(15, 1);
  s.clear();
  for (int r = 1; r <= 24; r += 3) {
    s.moveCursor(r, 1 + r);
    std::string text = "page two, row ";  // appended, not "..." + string: g++ 12 -Wrestrict
    text += std::to_string(r);
    s.writeText(text);
  }
  s.moveCursor(12, 40, 1, 12, 13);
}

void scrollLines(Screen& s, int& counter) {
  s.setColours(7, 0);
  for (int i = 0; i < 3; ++i) {
    s.moveCursor(24, 1);
    s.endLine();
    s.writeText("scrolled line " + std::to_string(++counter));
  }
}

void recolour(Screen& s) {
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const console::Cell cell = s.cell(r, c);
      s.moveCursor(r, c);
      s.setColours(((cell.attr & 15) + 3) % 16, ((cell.attr >> 4) + 5) % 8);
      console::ScreenAccess(s).putGlyph(cell.ch);
    }
  }
  s.moveCursor(3, 3);
}

void dumpModel(const Screen& s, const std::string& dir, int frame) {
  const std::string tmp = dir + "/model.tmp";
  {
    std::ofstream out(tmp);
    out << "frame " << frame << "\n";
    out << "cursor " << s.row() << ' ' << s.col() << ' ' << s.cursorVisible() << ' '
        << s.cursorShape().first << ' ' << s.cursorShape().last << "\n";
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c)
        out << int(s.cell(r, c).ch) << ':' << int(s.cell(r, c).attr) << ' ';
      out << "\n";
    }
  }
  std::rename(tmp.c_str(), (dir + "/model").c_str());
}

void logKey(const std::string& dir, console::Key k) {
  std::ofstream(dir + "/keys", std::ios::app) << (k.extended ? "0," : "") << int(k.code) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  std::ofstream(dir + "/pid") << ::getpid() << "\n";
  return console::runOnTerminal([&](console::Device& device) {
    Screen screen;
    int page = 0;
    int frame = 0;
    int counter = 0;
    page0(screen);
    for (;;) {
      device.present(screen);
      dumpModel(screen, dir, ++frame);
      const auto key = device.readKey(std::chrono::seconds(3600));
      if (!key) continue;
      logKey(dir, *key);
      if (key->extended) continue;
      switch (key->code) {
        case 'P':
          page = 1 - page;
          page == 0 ? page0(screen) : page1(screen);
          break;
        case 'S':
          scrollLines(screen, counter);
          break;
        case 'C':
          recolour(screen);
          break;
        case 'R':
          device.releaseTerminal();
          std::system(("stty -g > " + dir + "/released").c_str());
          device.reclaimTerminal();
          break;
        case 'Q':
          throw console::ProgramEnd{0};
        case 'X':
          throw console::ProgramEnd{3};
        case 'F':
          throw console::illegalFunctionCall();
        default:
          break;
      }
    }
  });
}
