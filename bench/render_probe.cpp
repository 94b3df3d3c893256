// Measures the terminal renderer on a fixed sequence of frames: a full
// screen, one changed cell, the text window scrolled by a line, every
// cell's colours changed, and the same frame again.
//
//   render_probe           bytes per frame from the renderer alone, for a
//                          16-colour and a 24-bit-colour terminal
//   render_probe device    the same frames shown through the terminal
//                          device; "frame N" goes to standard error before
//                          each, so a trace of write calls can be split by
//                          frame (see render_measure.sh)
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "drawing/frame.hpp"
#include "drawing/renderer.hpp"
#include "screen_access.hpp"

namespace {

using console::Screen;

void fullScreen(Screen& s) {
  s.setColours(15, 1);
  s.clear();
  s.setColours(14, 1);
  s.moveCursor(1, 1);
  s.writeText(std::string(80, '\xCD'));
  for (int r = 2; r <= 23; ++r) {
    s.setColours(r % 2 ? 15 : 11, 1);
    s.moveCursor(r, 3);
    s.writeText("Line " + std::to_string(r) + ": AMOUNT OF LOAN   1800   RATE  9.75%   YEARS 30");
  }
  s.setColours(0, 7);
  s.moveCursor(25, 1);
  s.writeText("F1=COMPUTE  F2=CLEAR  F3=MENU  Esc=EXIT");
  s.moveCursor(12, 40);
}

void oneCell(Screen& s) {
  s.setColours(15, 1);
  s.moveCursor(10, 30);
  s.writeText("X");
}

void scrollLine(Screen& s) {
  s.setColours(15, 1);
  s.moveCursor(24, 1);
  s.endLine();
  s.writeText("a new line at the bottom of the text window");
}

void recolour(Screen& s) {
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const console::Cell cell = s.cell(r, c);
      s.moveCursor(r, c);
      s.setColours(((cell.attr & 15) + 5) % 16, ((cell.attr >> 4) + 3) % 8);
      console::ScreenAccess(s).putGlyph(cell.ch);
    }
  }
  s.moveCursor(12, 40);
}

struct Step {
  const char* name;
  std::function<void(Screen&)> change;
};

const std::vector<Step> kSteps = {
    {"full screen", fullScreen},        {"one changed cell", oneCell},
    {"scroll by one line", scrollLine}, {"colours of every cell", recolour},
    {"unchanged", [](Screen&) {}},
};

void rendererAlone() {
  for (bool trueColour : {false, true}) {
    console::tty::TermCaps caps;
    caps.trueColour = trueColour;
    std::printf("%s terminal, 80x25:\n", trueColour ? "24-bit colour" : "16-colour");
    Screen screen;
    console::tty::TermState state;
    for (const Step& step : kSteps) {
      step.change(screen);
      const std::string bytes = console::tty::render(state, console::tty::frameOf(screen), caps);
      std::printf("  %-24s %6zu bytes\n", step.name, bytes.size());
    }
  }
}

int throughDevice() {
  return console::runOnTerminal([](console::Device& device) {
    Screen screen;
    int n = 0;
    for (const Step& step : kSteps) {
      step.change(screen);
      std::fprintf(stderr, "frame %d %s\n", ++n, step.name);
      device.present(screen);
    }
    std::fprintf(stderr, "end\n");
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "device") == 0) return throughDevice();
  rendererAlone();
  return 0;
}
