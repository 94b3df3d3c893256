// The Windows console device on a real console (run in a terminal under
// wine by e2e/wine_console_device.py): key events in, cells and cursor
// sizes out, and the console as it was found once the device is gone.
#include "windows/console_device.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "console/console.hpp"

namespace console::windows {
namespace {

// Opens the console's input or active screen buffer by device name, shared for reading and
// writing, so the test and the device can both hold it.
HANDLE openConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// The console's input and the screen buffer active when the test began.
class ConsoleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = openConsole(L"CONIN$");
    found_ = openConsole(L"CONOUT$");
    // GetConsoleMode fails without a console, which stops the test before any device is made; the
    // mode read here is what ConsoleComesBackWithTheLastPictureInIt expects back after finish.
    ASSERT_TRUE(GetConsoleMode(input_, &inputMode_)) << "no console: run in a terminal";
    // Drops input left from earlier, so each test reads only the records it writes.
    FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    CloseHandle(found_);
    CloseHandle(input_);
  }

  // Puts one key record straight into the console's input queue, as a terminal would; only scan
  // code, character unit, control state and up/down are set.
  void type(WORD scanCode, wchar_t unit, DWORD state = 0, bool down = true) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualScanCode = scanCode;
    record.Event.KeyEvent.uChar.UnicodeChar = unit;
    record.Event.KeyEvent.dwControlKeyState = state;
    DWORD written = 0;
    WriteConsoleInputW(input_, &record, 1, &written);
  }

  HANDLE input_ = nullptr;
  HANDLE found_ = nullptr;
  DWORD inputMode_ = 0;
};

// Collects keys until a 200 ms wait yields none, so it reads everything queued before the call.
std::vector<Key> keysRead(Device& device) {
  std::vector<Key> keys;
  while (const std::optional<Key> key = device.readKey(std::chrono::milliseconds(200))) {
    keys.push_back(*key);
  }
  return keys;
}

TEST_F(ConsoleDeviceTest, KeyEventsBecomePcKeysInOrder) {
  ConsoleDevice device(input_, found_);
  type(30, L'a');
  type(30, L'a', 0, false);        // a release: no key
  type(59, 0);                     // F1
  type(79, 0, LEFT_CTRL_PRESSED);  // Ctrl+End
  type(46, 3, LEFT_CTRL_PRESSED);  // Ctrl+C, a key with processed input off
  type(1, 0);                      // Esc, as wine's console sends it
  // The focus record must give no key: the expected list ends at Esc.
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  DWORD written = 0;
  WriteConsoleInputW(input_, &focus, 1, &written);
  EXPECT_EQ(keysRead(device),
            (std::vector<Key>{Key::character('a'), Key::scan(scan::kF1), Key::scan(scan::kCtrlEnd),
                              Key::character(ch::kCtrlC), Key::character(ch::kEsc)}));
}

TEST_F(ConsoleDeviceTest, ScreenIsTheConsolesCellsAndInsertShowsAnotherCursor) {
  ConsoleDevice device(input_, found_);
  Console con(device);
  con.setColours(colour::kYellow, colour::kBlue);
  con.moveCursor(3, 5);
  con.writeText("A\xCD");  // A and a double line
  con.moveCursor(3, 5, 1, 12, 13);
  device.present(con.screen());

  const HANDLE shown = openConsole(L"CONOUT$");  // the device's own buffer
  std::vector<CHAR_INFO> cells(2);
  // moveCursor(3, 5) is row 3, column 5 counted from one, so A lands at X 4, Y 2 and the double
  // line at X 5.
  SMALL_RECT area{4, 2, 5, 2};
  ASSERT_TRUE(ReadConsoleOutputW(shown, cells.data(), COORD{2, 1}, COORD{0, 0}, &area));
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'A');
  // Byte 0xCD of the PC character set shows as U+2550, the double horizontal line.
  EXPECT_EQ(cells[1].Char.UnicodeChar, L'\u2550');
  // The low nibble is the foreground and the high nibble the background, matching
  // setColours(yellow, blue).
  EXPECT_EQ(cells[0].Attributes, 0x1E);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(shown, &info);
  EXPECT_EQ(info.dwCursorPosition.X, 4);
  EXPECT_EQ(info.dwCursorPosition.Y, 2);
  CONSOLE_CURSOR_INFO overwrite{};
  GetConsoleCursorInfo(shown, &overwrite);

  // A taller shape than 12 to 13 must give the console a larger cursor size.
  con.moveCursor(3, 5, 1, 7, 13);  // finance's insert shape: the lower half
  device.present(con.screen());
  CONSOLE_CURSOR_INFO insert{};
  GetConsoleCursorInfo(shown, &insert);
  EXPECT_TRUE(overwrite.bVisible);
  EXPECT_LT(overwrite.dwSize, insert.dwSize);

  // Zero as the third argument must hide the console cursor.
  con.moveCursor({}, {}, 0);
  device.present(con.screen());
  CONSOLE_CURSOR_INFO hidden{};
  GetConsoleCursorInfo(shown, &hidden);
  EXPECT_FALSE(hidden.bVisible);
  CloseHandle(shown);
}

TEST_F(ConsoleDeviceTest, ConsoleComesBackWithTheLastPictureInIt) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  // Read before any device exists, so the size and window compared later are the console's as it
  // was found.
  GetConsoleScreenBufferInfo(found_, &before);
  {
    ConsoleDevice device(input_, found_);
    Console con(device);
    con.writeText("LAST WORDS");
    device.present(con.screen());
    DWORD mode = 0;
    GetConsoleMode(input_, &mode);
    // While the device lives, Ctrl+C handling, line editing and echo are off, so each key arrives
    // as a record.
    EXPECT_EQ(mode & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0U);
    device.finish();
  }
  DWORD mode = 0;
  GetConsoleMode(input_, &mode);
  EXPECT_EQ(mode, inputMode_);
  // A fresh CONOUT$ handle gives whichever buffer is active now, so these checks show the found
  // buffer is back in front holding the last picture.
  const HANDLE active = openConsole(L"CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO after{};
  GetConsoleScreenBufferInfo(active, &after);
  EXPECT_EQ(after.dwSize.X, before.dwSize.X);
  EXPECT_EQ(after.dwSize.Y, before.dwSize.Y);
  std::vector<wchar_t> text(10);
  DWORD read = 0;
  ReadConsoleOutputCharacterW(active, text.data(), 10,
                              COORD{before.srWindow.Left, before.srWindow.Top}, &read);
  EXPECT_EQ(std::wstring(text.begin(), text.end()), L"LAST WORDS");
  // The text went at the window's top-left corner, so the cursor ends on the next row.
  EXPECT_EQ(after.dwCursorPosition.Y, before.srWindow.Top + 1);  // the row below it
  CloseHandle(active);
}

TEST_F(ConsoleDeviceTest, CtrlCSentAsAnEventIsTypedAsTheKey) {
  ConsoleDevice device(input_, found_);
  // Process group 0 sends the event to every process on this console, this test included; with
  // processed input off it must arrive through readKey as the Ctrl+C character within two seconds.
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  EXPECT_EQ(device.readKey(std::chrono::seconds(2)), Key::character(ch::kCtrlC));
}

}  // namespace
}  // namespace console::windows
