// Replays a recorded session (see session_record.cpp) through the console's
// own drawing, for comparison with ncurses_replay on the same frames.
//
//   replay_probe FRAMES          each frame presented through the terminal
//                                device, as the program did; "frame N" goes
//                                to standard error before each and "end"
//                                after the last, so a trace of write calls
//                                can be split by frame (perf_driver.py)
//   replay_probe bytes FRAMES    the renderer alone, no terminal: bytes of
//                                the whole session for TERM and COLORTERM
//   replay_probe hold FRAMES     as the first, then waits for a key, so the
//                                last frame can be looked at (or captured)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "session_frames.hpp"
#include "tty/frame.hpp"
#include "tty/renderer.hpp"

namespace {

void show(console::Screen& screen, const bench::RecordedFrame& f) {
  for (int r = 1; r <= bench::kRows; ++r) {
    for (int c = 1; c <= bench::kCols; ++c) {
      const std::uint8_t attr = f.attr(r, c);
      screen.placeCursor(r, c);
      screen.setColours((attr & 15) | (attr & 128 ? 16 : 0), (attr >> 4) & 7);
      screen.putGlyph(f.code(r, c));
    }
  }
  screen.placeCursor(f.cursorRow, f.cursorCol);
  screen.moveCursor(std::nullopt, std::nullopt, f.cursorVisible ? 1 : 0, f.shapeFirst, f.shapeLast);
}

int rendererAlone(const std::vector<bench::RecordedFrame>& frames) {
  const console::tty::TermCaps caps =
      console::tty::capsFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM"));
  console::Screen screen(console::WrapRule::kOnNextChar);
  console::tty::TermState state;
  std::size_t total = 0;
  for (const bench::RecordedFrame& f : frames) {
    show(screen, f);
    total += console::tty::render(state, console::tty::frameOf(screen), caps).size();
  }
  std::printf("%zu frames %zu bytes\n", frames.size(), total);
  return 0;
}

int throughDevice(const std::vector<bench::RecordedFrame>& frames, bool hold) {
  return console::runOnTerminal([&](console::Device& device) {
    console::Screen screen(console::WrapRule::kOnNextChar);
    int n = 0;
    for (const bench::RecordedFrame& f : frames) {
      show(screen, f);
      std::fprintf(stderr, "frame %d\n", ++n);
      device.present(screen);
    }
    std::fprintf(stderr, "end\n");
    while (hold && !device.readKey(std::chrono::seconds(1))) {
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  const bool bytes = argc == 3 && std::strcmp(argv[1], "bytes") == 0;
  const bool hold = argc == 3 && std::strcmp(argv[1], "hold") == 0;
  if (argc != 2 && !bytes && !hold) {
    std::fprintf(stderr, "usage: replay_probe [bytes|hold] FRAMES\n");
    return 2;
  }
  const auto frames = bench::readFrames(argv[argc - 1]);
  if (!frames) {
    std::fprintf(stderr, "cannot read %s\n", argv[argc - 1]);
    return 2;
  }
  return bytes ? rendererAlone(*frames) : throughDevice(*frames, hold);
}
