// Replays a recorded session (see session_record.cpp) through the console's
// own drawing, for comparison with ncurses_replay on the same frames.
//
//   replay_probe FRAMES          each frame presented through the terminal
//                                device, as the program did; "frame N" goes
//                                to standard error before each and "end"
//                                after the last, so a trace of write calls
//                                can be split by frame (perf_driver.py)
//   replay_probe bytes FRAMES [COLUMN]
//                                the renderer alone, no terminal: bytes of
//                                the whole session for TERM and COLORTERM,
//                                by kind of sequence; COLUMN is the start-up
//                                probe's answer, taken in after the first
//                                frame as the device does (perf_driver.py
//                                answers 11 for xterm, 8 for tmux, 3 else)
//   replay_probe frames FRAMES [COLUMN]
//                                the same, a line per frame
//   replay_probe show FRAMES N [COLUMN]
//                                the bytes of frame N, escapes made visible
//   replay_probe time FRAMES [COLUMN]
//                                the renderer's time per frame, each frame
//                                drawn 20 times from the state the one
//                                before left: mean, and the slowest frame
//   replay_probe hold FRAMES     as the first, then waits for a key, so the
//                                last frame can be looked at (or captured)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "drawing/frame.hpp"
#include "drawing/renderer.hpp"
#include "screen_access.hpp"
#include "session_frames.hpp"

namespace {

void show(console::Screen& screen, const bench::RecordedFrame& f) {
  const console::ScreenAccess access(screen);
  for (int r = 1; r <= bench::kRows; ++r) {
    for (int c = 1; c <= bench::kCols; ++c) {
      const std::uint8_t attr = f.attr(r, c);
      access.placeCursor(r, c);
      screen.setColours((attr & 15) | (attr & 128 ? 16 : 0), (attr >> 4) & 7);
      access.putGlyph(f.code(r, c));
    }
  }
  access.placeCursor(f.cursorRow, f.cursorCol);
  screen.moveCursor(std::nullopt, std::nullopt, f.cursorVisible ? 1 : 0, f.shapeFirst, f.shapeLast);
}

// Kinds of bytes in the renderer's output.
enum Kind { kGlyphs, kMoves, kColours, kErases, kRepeats, kCursor, kOther, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"glyphs",  "moves",  "colours", "erases",
                                                        "repeats", "cursor", "other"};

Kind kindOfSequence(std::string_view seq) {
  const char final = seq.back();
  if (seq.size() > 2 && seq[2] == '?') return seq.find("25") == 2 + 1 ? kCursor : kOther;
  switch (final) {
    case 'H':
    case 'G':
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'd':
      return kMoves;
    case 'm':
      return kColours;
    case 'K':
    case 'X':
    case 'J':
      return kErases;
    case 'b':
      return kRepeats;
    case 'q':
      return kCursor;
    default:
      return kOther;
  }
}

std::array<std::size_t, kKinds> kindsOf(std::string_view out) {
  std::array<std::size_t, kKinds> bytes{};
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < out.size() && (out[j] < 0x40 || out[j] > 0x7e)) ++j;
      bytes[kindOfSequence(out.substr(i, j + 1 - i))] += j + 1 - i;
      i = j + 1;
    } else if (out[i] == '\x1b' && i + 1 < out.size() && (out[i + 1] == '7' || out[i + 1] == '8')) {
      bytes[kMoves] += 2;  // DECSC / DECRC
      i += 2;
    } else {
      const bool move = out[i] == '\r' || out[i] == '\n' || out[i] == '\b';
      bytes[move ? kMoves : kGlyphs] += 1;
      ++i;
    }
  }
  return bytes;
}

std::string visible(std::string_view out) {
  std::string text;
  for (const char ch : out) {
    if (ch == '\x1b') {
      text += "\n^[";
    } else if (ch == '\r') {
      text += "\\r";
    } else if (ch == '\n') {
      text += "\\n";
    } else if (ch == '\b') {
      text += "\\b";
    } else {
      text += ch;
    }
  }
  return text;
}

enum class Report { kTotal, kFrames, kShow, kTime };

constexpr int kTimedDraws = 20;

// Microseconds to draw `frame` from `state`, the mean of kTimedDraws.
double drawTime(const console::tty::TermState& state, const console::tty::Frame& frame,
                const console::tty::TermCaps& caps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedDraws; ++i) {
    console::tty::TermState scratch = state;
    console::tty::render(scratch, frame, caps);
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count() / kTimedDraws;
}

int rendererAlone(const std::vector<bench::RecordedFrame>& frames, Report report, int probeColumn,
                  std::size_t shown) {
  console::tty::TermCaps caps =
      console::tty::capsFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM"));
  console::Screen screen(console::WrapRule::kOnNextChar);
  console::tty::TermState state;
  std::size_t total = 0;
  std::array<std::size_t, kKinds> kinds{};
  double timeTotal = 0;
  double slowest = 0;
  std::size_t slowestFrame = 0;
  for (std::size_t n = 1; n <= frames.size(); ++n) {
    show(screen, frames[n - 1]);
    const console::tty::Frame frame = console::tty::frameOf(screen);
    if (report == Report::kTime) {
      const double us = drawTime(state, frame, caps);
      timeTotal += us;
      if (us > slowest) {
        slowest = us;
        slowestFrame = n;
      }
    }
    const std::string out = console::tty::render(state, frame, caps);
    if (n == 1 && probeColumn > 0) console::tty::learnFromProbe(caps, probeColumn);
    total += out.size();
    const auto k = kindsOf(out);
    for (int i = 0; i < kKinds; ++i) kinds[i] += k[i];
    if (report == Report::kFrames) {
      std::printf("frame %zu: %zu", n, out.size());
      for (int i = 0; i < kKinds; ++i) std::printf(" %s %zu", kKindNames[i], k[i]);
      std::printf("\n");
    }
    if (report == Report::kShow && n == shown) std::printf("%s\n", visible(out).c_str());
  }
  if (report == Report::kShow) return 0;
  if (report == Report::kTime) {
    std::printf("%zu frames: %.1f us a frame, the slowest %.1f us (frame %zu)\n", frames.size(),
                timeTotal / static_cast<double>(frames.size()), slowest, slowestFrame);
    return 0;
  }
  std::printf("%zu frames %zu bytes:", frames.size(), total);
  for (int i = 0; i < kKinds; ++i) std::printf(" %s %zu", kKindNames[i], kinds[i]);
  std::printf("\n");
  return 0;
}

constexpr auto kFirstKeyWait = std::chrono::milliseconds(200);

int throughDevice(const std::vector<bench::RecordedFrame>& frames, bool hold) {
  return console::runOnTerminal([&](console::Device& device) {
    console::Screen screen(console::WrapRule::kOnNextChar);
    int n = 0;
    for (const bench::RecordedFrame& f : frames) {
      show(screen, f);
      std::fprintf(stderr, "frame %d\n", ++n);
      device.present(screen);
      // A program waits for its first key after its first frame, and takes
      // in the start-up probe's answer then.
      if (n == 1) device.readKey(kFirstKeyWait);
    }
    std::fprintf(stderr, "end\n");
    while (hold && !device.readKey(std::chrono::seconds(1))) {
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[1] : "";
  const bool alone = mode == "bytes" || mode == "frames" || mode == "show" || mode == "time";
  const bool hold = argc == 3 && mode == "hold";
  const int fixed = mode == "show" ? 4 : 3;  // arguments before the optional column
  if (!(argc == 2 || hold || (alone && (argc == fixed || argc == fixed + 1)))) {
    std::fprintf(stderr,
                 "usage: replay_probe [hold] FRAMES | replay_probe bytes|frames|time FRAMES "
                 "[COLUMN] | replay_probe show FRAMES N [COLUMN]\n");
    return 2;
  }
  const char* path = argc == 2 ? argv[1] : argv[2];
  const auto frames = bench::readFrames(path);
  if (!frames) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 2;
  }
  if (!alone) return throughDevice(*frames, hold);
  const int column = argc == fixed + 1 ? std::atoi(argv[fixed]) : 0;
  const Report report = mode == "bytes"    ? Report::kTotal
                        : mode == "frames" ? Report::kFrames
                        : mode == "time"   ? Report::kTime
                                           : Report::kShow;
  const auto shown = mode == "show" ? static_cast<std::size_t>(std::atoi(argv[3])) : 0;
  return rendererAlone(*frames, report, column, shown);
}
