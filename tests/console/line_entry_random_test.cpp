// Long randomized runs of line entry: random key streams on random start
// places. Before every key the screen must show exactly the typed line (no
// stale characters), the cursor must stand at the edit position on the
// screen, and the line never passes 255 characters. The typed line is
// followed by the line editor itself; where its characters stand is worked
// out here on an endless sheet of 80-column rows of which the screen shows
// a window that scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "../../console/src/line_entry/edit_key.hpp"
#include "../../console/src/line_entry/line_editor.hpp"
#include "../../console/src/line_entry/one_item.hpp"
#include "console/console.hpp"
#include "console/script_device.hpp"
#include "screen_text.hpp"

using console::Key;
using testing_support::cursorOf;
using testing_support::Position;
namespace scan = console::scan;

namespace {

constexpr int kCols = console::Screen::kCols;
constexpr int kWindow = console::Screen::kWindowRows;

// Where the typed line stands: index 0 at `start` on the sheet; sheet row
// `top` is screen row 1.
struct Sheet {
  long start = 0;    // sheet offset of the line's first character
  long lastRow = 0;  // the last sheet row written so far
  long top = 0;

  void reach(long row) {
    lastRow = std::max(lastRow, row);
    top = std::max(top, lastRow - (kWindow - 1));
  }
  Position placeOf(long offset) const {
    return {static_cast<int>(offset / kCols - top) + 1, static_cast<int>(offset % kCols) + 1};
  }
  // A position that would open a row not yet written shows in column 80
  // of the last row, as after a character written there.
  Position cursorOf(std::size_t position) const {
    const long offset = start + static_cast<long>(position);
    if (offset / kCols > lastRow) return {static_cast<int>(lastRow - top) + 1, kCols};
    return placeOf(offset);
  }
};

class CheckingDevice : public console::ScriptDevice {
 public:
  std::optional<Key> readKey(console::Duration timeout) override {
    std::optional<Key> key = ScriptDevice::readKey(timeout);
    if (key) follow(*key);
    return key;
  }
  void present(const console::Screen& screen) override {
    ScriptDevice::present(screen);
    check(screen);
  }

  console::LineEditor editor;
  Sheet sheet;
  std::size_t longest = 0;
  bool failed = false;

 private:
  bool ended_ = false;

  void follow(Key key) {
    const console::EditKey what = console::editKeyOf(key);
    ended_ = ended_ || what == console::EditKey::kEnter;
    if (!console::editsLine(what)) return;
    editor.apply(what, key.code);
    ASSERT_LE(editor.text().size(), console::LineEditor::kMaxLength);
    longest = std::max(longest, editor.text().size());
    if (!editor.text().empty()) sheet.reach((sheet.start + editor.text().size() - 1) / kCols);
  }

  // Once Enter has ended the line, a refused line's retry is not followed.
  void check(const console::Screen& screen) {
    if (ended_) return;
    const Position cursor = testing_support::cursorOf(screen);
    EXPECT_TRUE(cursor.row >= 1 && cursor.row <= 25 && cursor.col >= 1 && cursor.col <= kCols);
    EXPECT_EQ(cursor, sheet.cursorOf(editor.position()));
    for (std::size_t i = 0; i < longest; ++i) {
      const Position p = sheet.placeOf(sheet.start + static_cast<long>(i));
      const char expected = i < editor.text().size() ? editor.text()[i] : ' ';
      EXPECT_EQ(static_cast<char>(screen.cell(p.row, p.col).ch), expected) << "index " << i;
    }
    failed = failed || ::testing::Test::HasFailure();
  }
};

// Printable characters most of the time, every editing key, and keys that
// are ignored or refused.
Key randomKey(std::mt19937& random, int typingBias) {
  static constexpr Key kEditing[] = {
      Key::character(8),       Key::scan(scan::kDel),      Key::scan(scan::kLeft),
      Key::scan(scan::kRight), Key::scan(scan::kCtrlLeft), Key::scan(scan::kCtrlRight),
      Key::scan(scan::kHome),  Key::scan(scan::kEnd),      Key::scan(scan::kCtrlEnd),
      Key::character(27),      Key::character(9),          Key::scan(scan::kIns),
      Key::character(2),       Key::character(6),          Key::character(11),
      Key::character(14),      Key::character(5),          Key::character(21),
      Key::character(18),      Key::character(28),         Key::character(29),
      Key::character(10),      Key::character(20),         Key::scan(scan::kF1),
      Key::scan(scan::kF12),   Key::scan(scan::kUp),       Key::character(7),
  };
  const int roll = static_cast<int>(random() % 100);
  if (roll < typingBias) return Key::character(static_cast<std::uint8_t>(32 + random() % 95));
  if (roll < typingBias + 4) {
    // Any code but Ctrl+C and Enter, which end the entry.
    std::uint8_t c = static_cast<std::uint8_t>(random() % 256);
    return c == 3 || c == 13 ? Key::character('c') : Key::character(c);
  }
  if (roll < typingBias + 6) return Key::scan(static_cast<std::uint8_t>(random() % 256));
  return kEditing[random() % std::size(kEditing)];
}

void runTrial(unsigned seed) {
  std::mt19937 random(seed);
  CheckingDevice device;
  console::Console con(device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"});
  const int row = 1 + static_cast<int>(random() % kWindow);
  const int col = 1 + static_cast<int>(random() % kCols);
  const std::string prompt(random() % 100, 'P');
  const int typingBias = 40 + static_cast<int>(random() % 55);
  const int keys = static_cast<int>(random() % 600);
  for (int i = 0; i < keys; ++i)
    device.gap(std::chrono::milliseconds(1)).key(randomKey(random, typingBias));
  device.gap(std::chrono::milliseconds(1)).key(Key::character(13));

  // The prompt and "? " run on from the cursor; the line starts after them.
  const long promptEnd = (row - 1) * kCols + (col - 1) + static_cast<long>(prompt.size()) + 2;
  device.sheet.start = promptEnd;
  device.sheet.reach((promptEnd - 1) / kCols);
  device.sheet.reach(row - 1);

  con.moveCursor(row, col);
  std::optional<std::string> item;
  try {
    item = con.lineEntry(prompt);
  } catch (const console::ScriptExhausted&) {
    // Refused: "Redo from start" and the question again, with no keys left.
  }
  ASSERT_FALSE(device.failed);
  const std::optional<std::string> expected = console::oneItem(device.editor.text());
  EXPECT_EQ(item, expected);
  const Position end = device.sheet.cursorOf(device.editor.text().size());
  const int rowBelow = std::min(end.row + 1, kWindow);
  if (expected) {
    EXPECT_EQ(cursorOf(con.screen()), (Position{rowBelow, 1}));
  } else {
    bool redo = false;
    for (int r = 1; r <= kWindow; ++r)
      redo = redo || testing_support::rowFrom(con.screen(), r) == "Redo from start";
    EXPECT_TRUE(redo);
  }
}

TEST(LineEntryRandom, ScreenFollowsTypedLineForRandomKeys) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    runTrial(seed);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
