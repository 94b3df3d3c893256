// The Windows console's key events to PC keys: scan codes and modifiers for
// keys without a character, the typed UTF-16 unit in code page 437 for the rest.
#include <gtest/gtest.h>

#include <optional>

#include "windows/key_record.hpp"

namespace console::windows {
namespace {

// Masks of the record's control state; AltGr arrives as right Alt together with left Ctrl, so
// kAltGr is that pair.
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kShift = state::kShift;
constexpr std::uint32_t kCtrl = state::kLeftCtrl;
constexpr std::uint32_t kAlt = state::kLeftAlt;
constexpr std::uint32_t kAltGr = state::kRightAlt | state::kLeftCtrl;

// Going by the cases, a record holds whether the key went down, its scan code, the UTF-16 unit
// typed and the control state mask.
struct RecordCase {
  const char* name;
  KeyRecord record;
  std::optional<Key> expected;
};

// A release gives nothing, except the Alt release, scan 56, that carries a character built on the
// keypad. A high surrogate gives nothing yet, while a lone low surrogate or a unit outside code
// page 437 is the unmappable scan. Function keys count up from their first, so Ctrl F10 is kCtrlF1
// plus 9. Alt with a letter gives that letter's scan code as the key, but Alt with é gives none,
// and left or right Ctrl both give the Ctrl scans.
const RecordCase kCases[] = {
    {"letter", {true, 30, u'a', kNone}, Key::character('a')},
    {"capital_by_shift", {true, 30, u'A', kShift}, Key::character('A')},
    {"layout_character_in_cp437", {true, 39, u'\u00e9', kNone}, Key::character(130)},  // é
    {"character_outside_cp437", {true, 18, u'\u20ac', kAltGr}, Key::scan(scan::kUnmappable)},
    {"low_surrogate_unmappable", {true, 0, u'\xdc00', kNone}, Key::scan(scan::kUnmappable)},
    {"c1_control_no_key", {true, 0, u'\x85', kNone}, std::nullopt},
    {"high_surrogate_waits", {true, 0, u'\xd83d', kNone}, std::nullopt},
    {"release_no_key", {false, 30, u'a', kNone}, std::nullopt},
    {"alt_keypad_character_on_alt_release", {false, 56, u'\u00e9', kNone}, Key::character(130)},
    {"lone_shift_no_key", {true, 42, 0, kShift}, std::nullopt},
    {"f1", {true, 59, 0, kNone}, Key::scan(scan::kF1)},
    {"shift_f1", {true, 59, 0, kShift}, Key::scan(scan::kShiftF1)},
    {"ctrl_f10", {true, 68, 0, kCtrl}, Key::scan(scan::kCtrlF1 + 9)},
    {"alt_f2", {true, 60, 0, kAlt}, Key::scan(scan::kAltF1 + 1)},
    {"f11", {true, 87, 0, kNone}, Key::scan(scan::kF11)},
    {"f12", {true, 88, 0, kNone}, Key::scan(scan::kF12)},
    {"insert", {true, 82, 0, kNone}, Key::scan(scan::kIns)},
    {"delete", {true, 83, 0, kNone}, Key::scan(scan::kDel)},
    {"ctrl_end", {true, 79, 0, kCtrl}, Key::scan(scan::kCtrlEnd)},
    {"right_ctrl_end", {true, 79, 0, state::kRightCtrl}, Key::scan(scan::kCtrlEnd)},
    {"arrow_up", {true, 72, 0, kNone}, Key::scan(scan::kUp)},
    {"ctrl_arrow_left", {true, 75, 0, kCtrl}, Key::scan(scan::kCtrlLeft)},
    {"home", {true, 71, 0, kNone}, Key::scan(scan::kHome)},
    {"page_down", {true, 81, 0, kNone}, Key::scan(scan::kPgDn)},
    {"keypad_digit_with_num_lock", {true, 75, u'4', kNone}, Key::character('4')},
    {"escape", {true, 1, u'\x1b', kNone}, Key::character(ch::kEsc)},
    {"enter", {true, 28, u'\r', kNone}, Key::character(ch::kEnter)},
    {"ctrl_enter_line_feed", {true, 28, u'\n', kCtrl}, Key::character(ch::kLineFeed)},
    {"tab", {true, 15, u'\t', kNone}, Key::character(ch::kTab)},
    {"shift_tab", {true, 15, u'\t', kShift}, Key::scan(scan::kShiftTab)},
    {"backspace", {true, 14, u'\b', kNone}, Key::character(ch::kBackspace)},
    {"ctrl_backspace", {true, 14, u'\x7f', kCtrl}, Key::character(127)},
    {"alt_backspace", {true, 14, u'\b', kAlt}, Key::scan(scan::kAltBackspace)},
    {"ctrl_c_is_a_key", {true, 46, u'\x03', kCtrl}, Key::character(ch::kCtrlC)},
    {"ctrl_space", {true, 57, u' ', kCtrl}, Key::scan(scan::kCtrlSpace)},
    {"alt_letter", {true, 45, u'x', kAlt}, Key::scan(45)},  // the PC's Alt+X
    {"altgr_character", {true, 16, u'@', kAltGr}, Key::character('@')},
    {"alt_with_accented_character_no_key", {true, 39, u'\u00e9', kAlt}, std::nullopt},
};

// Parameterized so that each case runs and is reported as a test of its own.
class KeyRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(KeyRecordTest, GivesThePcKey) {
  EXPECT_EQ(keyOfRecord(GetParam().record), GetParam().expected);
}

// Each case's name becomes its test's name, so names must stay unique and be made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, KeyRecordTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace console::windows
