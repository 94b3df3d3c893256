// Long randomized runs of line entry: random key streams on random start
// places. Before every key the screen must show exactly the typed line (no
// stale characters), the cursor must stand at the edit position on the
// screen with the insert shape while the insert flag is on, and the line
// never passes 255 characters; every refusal beeps once, and the answer is
// the line's one item. What the line should be is followed by a model of
// line entry written here from the keys' descriptions, not from the line
// editor; where its characters stand is worked out on an endless sheet of
// 80-column rows of which the screen shows a window that scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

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
constexpr std::size_t kLongest = 255;

constexpr Key ctrl(char letter) {
  return Key::character(static_cast<std::uint8_t>(letter - '@'));
}
constexpr Key kBackspace = Key::character(8);
constexpr Key kTab = Key::character(9);
constexpr Key kEnter = Key::character(13);
constexpr Key kEsc = Key::character(27);

// Every function key, F1-F12 alone and with Shift, Ctrl or Alt.
bool isFunctionKey(Key key) {
  if (!key.extended) return false;
  for (std::uint8_t first : {scan::kF1, scan::kShiftF1, scan::kCtrlF1, scan::kAltF1}) {
    if (key.code >= first && key.code < first + 10) return true;
  }
  for (std::uint8_t code : {scan::kF11, scan::kF12, scan::kShiftF11, scan::kShiftF12,
                            scan::kCtrlF11, scan::kCtrlF12, scan::kAltF11, scan::kAltF12}) {
    if (key.code == code) return true;
  }
  return false;
}

bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The typed line as its user sees it: the characters, the edit position,
// the insert flag and the beeps, key by key.
struct TypedLineModel {
  std::string text;
  std::size_t at = 0;
  bool insert = false;
  bool ended = false;
  int beeps = 0;

  void press(Key key) {
    if (ended) return;  // a refused line's retry is not followed
    if (key == kEnter) {
      ended = true;
    } else if (key == kBackspace) {
      if (at > 0) --at;
      if (at < text.size()) text.erase(at, 1);
    } else if (key == Key::scan(scan::kDel)) {
      if (at < text.size()) text.erase(at, 1);
    } else if (key == Key::scan(scan::kLeft) || key == ctrl(']')) {
      moveTo(at > 0 ? at - 1 : 0);
    } else if (key == Key::scan(scan::kRight) || key == ctrl('\\')) {
      moveTo(std::min(at + 1, text.size()));
    } else if (key == Key::scan(scan::kCtrlLeft) || key == ctrl('B')) {
      moveTo(previousWordStart());
    } else if (key == Key::scan(scan::kCtrlRight) || key == ctrl('F')) {
      moveTo(nextWordStart());
    } else if (key == Key::scan(scan::kHome) || key == ctrl('K')) {
      moveTo(0);
    } else if (key == Key::scan(scan::kEnd) || key == ctrl('N')) {
      moveTo(text.size());
    } else if (key == Key::scan(scan::kCtrlEnd) || key == ctrl('E')) {
      text.resize(std::min(at, text.size()));
      insert = false;
    } else if (key == kEsc || key == ctrl('U')) {
      text.clear();
      moveTo(0);
    } else if (key == kTab) {
      do {
        if (!type(' ')) break;
      } while (at % 8 != 0);
    } else if (key == Key::scan(scan::kIns) || key == ctrl('R')) {
      insert = !insert;
    } else if (key == ctrl('J') || key == ctrl('T') || isFunctionKey(key)) {
      // nothing to the line (Ctrl+T shows or hides the label line)
    } else if (key.extended || key == ctrl('G') || key == ctrl('L')) {
      ++beeps;
    } else {
      type(static_cast<char>(key.code));
    }
  }

 private:
  void moveTo(std::size_t position) {
    at = position;
    insert = false;
  }
  // False, with a beep, when the line would grow past its longest.
  bool type(char c) {
    if (at < text.size() && !insert) {
      text[at++] = c;
      return true;
    }
    if (text.size() == kLongest) {
      ++beeps;
      return false;
    }
    text.insert(at++, 1, c);
    return true;
  }
  bool startsWord(std::size_t i) const {
    return isWordChar(text[i]) && (i == 0 || !isWordChar(text[i - 1]));
  }
  std::size_t previousWordStart() const {
    for (std::size_t i = at; i-- > 0;) {
      if (startsWord(i)) return i;
    }
    return 0;
  }
  std::size_t nextWordStart() const {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
      if (startsWord(i)) return i;
    }
    return text.size();
  }
};

// The one item of a typed line; nothing when the line holds more than one.
std::optional<std::string> oneItemOf(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string::npos) return line.substr(i + 1);
    for (std::size_t j = close + 1; j < line.size(); ++j) {
      if (line[j] != ' ') return std::nullopt;
    }
    return line.substr(i + 1, close - i - 1);
  }
  std::string item = line.substr(i);
  if (item.find(',') != std::string::npos) return std::nullopt;
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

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

  TypedLineModel line;
  Sheet sheet;
  std::size_t longest = 0;
  bool failed = false;

 private:
  void follow(Key key) {
    line.press(key);
    if (line.ended) return;
    ASSERT_LE(line.text.size(), kLongest);
    longest = std::max(longest, line.text.size());
    if (!line.text.empty()) sheet.reach((sheet.start + line.text.size() - 1) / kCols);
  }

  // Once Enter has ended the line, a refused line's retry is not followed.
  void check(const console::Screen& screen) {
    if (line.ended) return;
    const Position cursor = testing_support::cursorOf(screen);
    EXPECT_TRUE(cursor.row >= 1 && cursor.row <= 25 && cursor.col >= 1 && cursor.col <= kCols);
    EXPECT_EQ(cursor, sheet.cursorOf(line.at));
    EXPECT_EQ(screen.cursorShape() != console::Screen::kStandardShape, line.insert);
    for (std::size_t i = 0; i < longest; ++i) {
      const Position p = sheet.placeOf(sheet.start + static_cast<long>(i));
      const char expected = i < line.text.size() ? line.text[i] : ' ';
      EXPECT_EQ(static_cast<char>(screen.cell(p.row, p.col).ch), expected) << "index " << i;
    }
    failed = failed || ::testing::Test::HasFailure();
  }
};

// Printable characters most of the time, every editing key, and keys that
// are ignored or refused.
Key randomKey(std::mt19937& random, int typingBias) {
  static constexpr Key kEditing[] = {
      kBackspace,
      Key::scan(scan::kDel),
      Key::scan(scan::kLeft),
      Key::scan(scan::kRight),
      Key::scan(scan::kCtrlLeft),
      Key::scan(scan::kCtrlRight),
      Key::scan(scan::kHome),
      Key::scan(scan::kEnd),
      Key::scan(scan::kCtrlEnd),
      kEsc,
      kTab,
      Key::scan(scan::kIns),
      ctrl('B'),
      ctrl('F'),
      ctrl('K'),
      ctrl('N'),
      ctrl('E'),
      ctrl('U'),
      ctrl('R'),
      ctrl('\\'),
      ctrl(']'),
      ctrl('J'),
      ctrl('T'),
      Key::scan(scan::kF1),
      Key::scan(scan::kF12),
      Key::scan(scan::kUp),
      ctrl('G'),
  };
  const int roll = static_cast<int>(random() % 100);
  if (roll < typingBias) return Key::character(static_cast<std::uint8_t>(32 + random() % 95));
  if (roll < typingBias + 4) {
    // Any code but Ctrl+C and Enter, which end the entry.
    const Key key = Key::character(static_cast<std::uint8_t>(random() % 256));
    return key == ctrl('C') || key == kEnter ? Key::character('c') : key;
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
  device.gap(std::chrono::milliseconds(1)).key(kEnter);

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
  EXPECT_EQ(device.bells(), device.line.beeps);
  const std::optional<std::string> expected = oneItemOf(device.line.text);
  EXPECT_EQ(item, expected);
  const Position end = device.sheet.cursorOf(device.line.text.size());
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
