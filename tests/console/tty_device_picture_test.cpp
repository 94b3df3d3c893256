// The picture kept at the end, as it reaches the terminal: the device runs
// on a pseudo-terminal whose saved modes have output processing on (a line
// feed sent as CR LF), and what arrives after the switch back to the main
// screen is interpreted and compared with the last frame.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <utility>

#include "console/screen.hpp"
#include "pty.hpp"
#include "terminal/tty_device.hpp"
#include "terminal_interpreter.hpp"

namespace console::tty {
namespace {

using testing_support::Pty;

// Cards as the card game lays them out: the same columns on row after
// row, which the renderer reaches by a line feed and a move back.
Screen cardTable() {
  Screen s;
  s.setColours(7, 0);
  s.clear();
  for (const auto& [top, left] : {std::pair{2, 30}, std::pair{9, 45}, std::pair{16, 12}}) {
    for (int r = top; r < top + 5; ++r) {
      s.moveCursor(r, left);
      s.setColours(0, 7);
      s.writeText("\xDD     \xDE");
    }
    s.moveCursor(top + 2, left + 3);
    s.setColours(4, 7);
    s.writeText("\xFE");
    s.moveCursor(top + 6, left + 2);
    s.setColours(14, 1);
    s.writeText("Q " + std::to_string(left));
  }
  s.moveCursor(22, 1);
  s.setColours(7, 0);
  s.writeText("*Break*");
  return s;
}

std::string afterMainScreen(const std::string& bytes) {
  const auto at = bytes.rfind("\x1b[?1049l");
  return at == std::string::npos ? std::string() : bytes.substr(at + 8);
}

TEST(TtyDevicePicture, KeptPictureShowsTheLastFrameWithOutputProcessingOn) {
  Pty pty;
  ASSERT_GE(pty.terminal, 0) << "no pseudo-terminal";
  termios modes{};
  ASSERT_EQ(::tcgetattr(pty.terminal, &modes), 0);
  modes.c_oflag |= OPOST | ONLCR;
  ASSERT_EQ(::tcsetattr(pty.terminal, TCSANOW, &modes), 0);
  const Screen screen = cardTable();
  {
    TtyDevice device(pty.terminal, pty.terminal, TermCaps{});
    device.present(screen);
    device.finish();
  }
  const std::string picture = afterMainScreen(pty.shown());
  ASSERT_FALSE(picture.empty()) << "no picture after the main screen came back";
  Terminal terminal(25, 80, false);
  terminal.feed(picture);
  Frame want = frameOf(screen);
  // The cursor is left in column 1 below the last row with a glyph.
  want.cursorVisible = true;
  want.cursorRow = 23;
  want.cursorCol = 1;
  TermCaps caps;
  EXPECT_EQ(mismatches(terminal, want, caps), "");
  termios after{};
  ASSERT_EQ(::tcgetattr(pty.terminal, &after), 0);
  EXPECT_TRUE(after.c_oflag & OPOST) << "saved modes not back";
}

}  // namespace
}  // namespace console::tty
