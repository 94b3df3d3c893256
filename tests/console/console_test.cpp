/*
 * Tests the console layer against a scripted device that keeps its own clock and records every
 * sound and presented frame. The areas covered are key polling and its bounded waits, function-key
 * texts, tone and bell timing, pauses, the failure report, the label line, program end, number
 * output, and which typed-ahead keys survive while beeps wait. Each test queues keys on a
 * ScriptDevice with gaps or absolute times, builds a Console on it, then checks returned keys,
 * screen rows, the device clock and the recorded sounds. Outcomes arrive as exceptions: ProgramEnd
 * carries a status, ScriptExhausted means no scripted keys remain, and Failure marks an illegal
 * argument.
 */
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/script_device.hpp"
#include "screen_text.hpp"

using namespace std::chrono_literals;
using console::Console;
using console::Key;
using console::ScriptDevice;
namespace scan = console::scan;
using testing_support::rowFrom;

namespace {

// The script opens with a 10 ms gap, so the first poll finds nothing and returns empty, and the
// loop polls until the carriage return arrives. An extended key comes back as two characters, a
// zero byte and then its scan code, so F1 reads as "\0" then 0x3b. Once every scripted key is used
// up, a further poll throws ScriptExhausted instead of returning empty.
TEST(KeyPoll, AnswersEmptyCharacterOrScanCode) {
  ScriptDevice device;
  device.gap(10ms).type("\r").extended(scan::kF1).type("a");
  Console con(device);
  EXPECT_EQ(con.keyPoll(), "") << "nothing typed yet";
  std::string key;
  while ((key = con.keyPoll()).empty()) {
  }
  EXPECT_EQ(key, "\r");
  EXPECT_EQ(con.keyPoll(), std::string("\0\x3b", 2));
  EXPECT_EQ(con.keyPoll(), "a");
  EXPECT_THROW(con.keyPoll(), console::ScriptExhausted);
}

// Fixes three timing rules. A poll right after a key waits at most 5 ms, and a run of empty polls
// never waits more than 100 ms each. A key that comes during a wait ends it at exactly its
// scripted time (1 s), after which the next empty poll is short again.
TEST(KeyPoll, EmptyPollsWaitBoundedAndAKeyEndsTheWaitAtOnce) {
  ScriptDevice device;
  device.gap(1s).type("x").gap(1s).type("y");
  Console con(device);
  auto before = device.now();
  EXPECT_EQ(con.keyPoll(), "");
  EXPECT_LE(device.now() - before, 5ms) << "the first empty poll waits briefly";
  std::string key;
  while ((key = con.keyPoll()).empty()) {
    EXPECT_LE(device.now() - before, 100ms) << "no empty poll waits longer than the cap";
    before = device.now();
  }
  EXPECT_EQ(key, "x");
  EXPECT_EQ(device.now(), 1s) << "the key ended the wait when it came";
  before = device.now();
  EXPECT_EQ(con.keyPoll(), "");
  EXPECT_LE(device.now() - before, 5ms) << "a key makes the wait short again";
}

// A device that wants longer idle waits (a web page) gets them; a key still
// ends the wait when it comes.
TEST(KeyPoll, EmptyPollsGrowToTheDevicesIdleWait) {
  // Overriding idlePollWait raises the cap on one empty poll. With a 3 s gap the longest single
  // wait reaches exactly 500 ms, yet the key is still returned at 3 s rather than at a later 500
  // ms step.
  struct PageLikeDevice : ScriptDevice {
    console::Duration idlePollWait() const override { return 500ms; }
  } device;
  device.gap(3s).type("x");
  Console con(device);
  console::Duration longest{0};
  auto before = device.now();
  std::string key;
  while ((key = con.keyPoll()).empty()) {
    longest = std::max(longest, device.now() - before);
    before = device.now();
  }
  EXPECT_EQ(longest, 500ms);
  EXPECT_EQ(key, "x");
  EXPECT_EQ(device.now(), 3s);
}

// Key number 2 is F2 (scan kF1 + 1), so its text comes out one character per poll, and "z" is read
// only after the text is drained. F1 has no text set, so it arrives as its raw two-byte code.
TEST(KeyPoll, FunctionKeyTextComesOutOneCharacterPerPoll) {
  ScriptDevice device;
  device.extended(scan::kF1 + 1).type("z").extended(scan::kF1);
  Console con(device);
  con.setKeyText(2, "RUN\r");
  EXPECT_EQ(con.keyPoll(), "R");
  EXPECT_EQ(con.keyPoll(), "U");
  EXPECT_EQ(con.keyPoll(), "N");
  EXPECT_EQ(con.keyPoll(), "\r");
  EXPECT_EQ(con.keyPoll(), "z");
  EXPECT_EQ(con.keyPoll(), std::string("\0\x3b", 2)) << "F1 has an empty text";
}

// The 19-character text on F10 is cut to its first 15. The throw after 15 polls shows that no
// sixteenth character was queued. Key numbers 0 and 11 raise Failure.
TEST(KeyTexts, AreCutTo15AndNumbered1To10) {
  ScriptDevice device;
  device.extended(scan::kF10);
  Console con(device);
  con.setKeyText(10, "ABCDEFGHIJKLMNOPQRS");
  std::string out;
  for (int i = 0; i < 15; ++i) out += con.keyPoll();
  EXPECT_EQ(out, "ABCDEFGHIJKLMNO");
  EXPECT_THROW(con.keyPoll(), console::ScriptExhausted);
  EXPECT_THROW(con.setKeyText(0, "x"), console::Failure);
  EXPECT_THROW(con.setKeyText(11, "x"), console::Failure);
}

TEST(Sound, NextToneWaitsForTheLastToEnd) {
  ScriptDevice device;
  Console con(device);
  con.tone(12500, 0.5);
  con.tone(12500, 0.5);
  con.beep();
  ASSERT_EQ(device.sounds().size(), 3u);
  const auto half = device.sounds()[0].length;
  EXPECT_NEAR(std::chrono::duration<double>(half).count(), 0.5 / 18.2, 1e-6);
  EXPECT_EQ(device.sounds()[0].at, 0us) << "the first tone starts at once";
  EXPECT_EQ(device.sounds()[1].at, half);
  EXPECT_EQ(device.sounds()[2].at, 2 * half);
  EXPECT_EQ(device.bells(), 1);
  EXPECT_EQ(device.tones(), 2);
  EXPECT_TRUE(device.sounds()[2].bell);
  EXPECT_EQ(device.sounds()[2].hertz, Console::kBeepHertz) << "the device is told the beep's pitch";
  EXPECT_EQ(device.sounds()[2].length, Console::kBeepLength);
}

// Each bell code in written text sounds one bell, with the second queued one beep length after the
// first. Writing more text later does not sound the earlier bells again.
TEST(Sound, BellCodeInTextBeeps) {
  ScriptDevice device;
  Console con(device);
  con.writeText("\a\a");
  EXPECT_EQ(device.bells(), 2);
  EXPECT_EQ(device.sounds()[1].at, Console::kBeepLength);
  con.writeText("x");
  EXPECT_EQ(device.bells(), 2) << "each bell sounds once";
}

// A bell sounds once the text that holds it is written: a second bell that
// waits for the first shows the whole text, never a half-written screen.
struct BellWrite {
  const char* name;
  // Writes text whose two bell codes come before the visible characters.
  std::function<void(Console&)> write;
  std::string shown;  // row 1 as the wait for the second bell shows it
};

class BellsInText : public ::testing::TestWithParam<BellWrite> {};

// The device records row 1 at every present. The first frame recorded must already hold the whole
// text ("ab", or the prompt "Q" followed by "?"), so neither bell is sounded before the full text
// is on screen.
TEST_P(BellsInText, SoundAfterTheWholeText) {
  struct ShownDevice : ScriptDevice {
    void present(const console::Screen& screen) override {
      ScriptDevice::present(screen);
      shown.push_back(rowFrom(screen, 1));
    }
    std::vector<std::string> shown;
  } device;
  // One empty scripted line lets the line-entry case finish; the written-text case never reads it.
  device.line("");
  Console con(device);
  GetParam().write(con);
  EXPECT_EQ(device.bells(), 2);
  ASSERT_FALSE(device.shown.empty());
  EXPECT_EQ(device.shown.front(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, BellsInText,
    ::testing::Values(BellWrite{"WrittenText", [](Console& con) { con.writeText("\a\aab"); }, "ab"},
                      BellWrite{"LineEntryPrompt", [](Console& con) { con.lineEntry("\a\aQ"); },
                                "Q?"}),
    [](const auto& info) { return std::string(info.param.name); });

// A frequency of 20 and a negative length are both refused, and neither call records a sound.
TEST(Sound, ToneOutOfRangeIsIllegal) {
  ScriptDevice device;
  Console con(device);
  EXPECT_THROW(con.tone(20, 1), console::Failure);
  EXPECT_THROW(con.tone(800, -1), console::Failure);
  EXPECT_TRUE(device.sounds().empty());
}

// The pause moves the device clock by exactly its length and presents the screen once, so the
// written text is shown.
TEST(Pause, ShowsTheScreenAndTakesItsTime) {
  ScriptDevice device;
  Console con(device);
  con.writeText("hello");
  con.pause(1500ms);
  EXPECT_EQ(device.now(), 1500ms);
  EXPECT_EQ(device.frames(), 1);
}

// Keys typed before the failure must be thrown away; only the key scripted 5 s later is read. With
// the cursor on row 5, the report goes on row 6, row 7 stays blank, the prompt is on row 8 and the
// cursor ends on row 9. The module name comes from the console settings, and the program ends with
// status 1.
TEST(FailureReport, WritesReportWaitsForAKeyAndEnds) {
  ScriptDevice device;
  device.type("typed ahead").gap(5s).type("k");
  Console con(device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"});
  con.moveCursor(5, 10);
  con.writeText("x");
  const console::Failure failure = console::overflow();
  try {
    con.failureReport(failure);
    FAIL();
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(rowFrom(con.screen(), 6),
            "Overflow in module ZORIVAN  at address " + failure.address());
  EXPECT_EQ(rowFrom(con.screen(), 7), "");
  EXPECT_EQ(rowFrom(con.screen(), 8), "Hit any key to return to system");
  EXPECT_EQ(con.screen().row(), 9);
  EXPECT_TRUE(device.scriptDone()) << "typed-ahead keys thrown away, then one key read";
  EXPECT_GE(device.now(), Console::kReportPause);
}

// Nine characters: four uppercase hex digits, a colon, then four more.
TEST(FailureAddress, IsTwoGroupsOfFourHexDigits) {
  const std::string address = console::divisionByZero().address();
  ASSERT_EQ(address.size(), 9u);
  EXPECT_EQ(address[4], ':');
  EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF:"), std::string::npos);
}

// Each label is its key number followed by its text in a slot; "1LIST   2" shows slot 1 is eight
// columns wide. Showing labels does not move the cursor. clearScreen keeps the labels on row 25,
// and labelLineOff blanks the row.
TEST(LabelLine, ShowsKeyTextsOnRow25UntilSwitchedOff) {
  ScriptDevice device;
  Console con(device);
  con.setKeyText(1, "LIST");
  con.setLabelLine(true);
  EXPECT_EQ(rowFrom(con.screen(), 25).substr(0, 9), "1LIST   2");
  EXPECT_EQ(con.screen().row(), 1) << "the cursor does not move";
  con.clearScreen();
  EXPECT_EQ(rowFrom(con.screen(), 25).substr(0, 5), "1LIST");
  con.labelLineOff();
  EXPECT_EQ(rowFrom(con.screen(), 25), "");
}

// The final frame is presented before ProgramEnd with status 0 is thrown, so the caller unwinds
// instead of returning.
TEST(EndProgram, ThrowsProgramEndWithStatus0) {
  ScriptDevice device;
  Console con(device);
  std::optional<int> status;
  try {
    con.endProgram();
  } catch (const console::ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(device.frames(), 1) << "the last frame is shown before the end";
}

// From column 75, " 1234" plus its trailing blank takes six columns, filling columns 75 to 80
// exactly. The next item, " 1" plus a blank, has no room left on the row, so it moves whole to row
// 2 rather than being split.
TEST(WriteNumber, UsesNumberTextAndOneBlankAsOneItem) {
  ScriptDevice device;
  Console con(device);
  con.moveCursor(1, 75);
  con.writeNumber(1234.0f);
  EXPECT_EQ(rowFrom(con.screen(), 1, 75), " 1234") << "six columns fit exactly";
  con.writeNumber(1.0f);
  EXPECT_EQ(rowFrom(con.screen(), 2), " 1") << "the item moved to the next row";
}

}  // namespace

namespace {

// With breakDuringSoundWait on, typed keys are examined while a beep waits. The first beep starts
// at once; the second has to wait, and during that wait the script's Ctrl+C (0x03) is found.
// "*Break*" then appears on row 2 and the program ends with status 1 before the second bell
// sounds.
TEST(Sound, CtrlBreakDuringSoundWaitEndsTheProgram) {
  ScriptDevice device;
  device.type("a").type("\x03");
  Console con(device, {.breakDuringSoundWait = true});
  con.beep();
  try {
    con.beep();
    FAIL() << "the program went on";
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(rowFrom(con.screen(), 2).substr(0, 7), "*Break*");
  EXPECT_EQ(device.bells(), 1);
}

// Keys read while checking for Ctrl+C during a sound wait are not lost. "a" and "b" come back in
// order from later polls, and "c", scripted 1 s later, is then returned by waitKey.
TEST(Sound, KeysTypedDuringSoundWaitStayInOrder) {
  ScriptDevice device;
  device.type("ab").gap(1s).type("c");
  Console con(device, {.breakDuringSoundWait = true});
  con.beep();
  con.beep();
  EXPECT_EQ(con.keyPoll(), "a");
  EXPECT_EQ(con.keyPoll(), "b");
  EXPECT_EQ(con.waitKey(), Key::character('c'));
}

}  // namespace

namespace {

// Keys refused with a beep each, as both programs refuse them, read until
// `last` comes; the keys read, in order.
std::string refuseUntil(Console& con, char last) {
  // Each key's code is appended as a char. The first key equal to `last` ends the loop and is
  // included; every other key gets a beep before the next read.
  std::string read;
  for (;;) {
    const Key key = con.waitKey();
    read += static_cast<char>(key.code);
    if (key == Key::character(static_cast<std::uint8_t>(last))) return read;
    con.beep();
  }
}

// The parameter switches breakDuringSoundWait, so each typed-ahead rule is checked both ways. con
// is built from device in its member initializer, which relies on device being declared first.
class TypedAhead : public ::testing::TestWithParam<bool> {
 protected:
  ScriptDevice device;
  Console con{device, {.breakDuringSoundWait = GetParam()}};
};

// A refused key repeating 30 times a second never waits for the last
// repeat's beep: the key after it is read the moment it comes.
TEST_P(TypedAhead, HeldRefusedKeyNeverFallsBehind) {
  // Sixty "x" keys arrive at 0, 33, ..., 1947 ms, then "q" at 1980 ms. The clock must read exactly
  // 1980 ms when "q" is returned, with 60 bells sounded. This shows that no beep wait pushes a
  // read past a key's arrival.
  constexpr int kRepeats = 60;
  constexpr console::Duration kAutoRepeat = 33ms;
  for (int i = 0; i < kRepeats; ++i) device.at(i * kAutoRepeat).type("x");
  device.at(kRepeats * kAutoRepeat).type("q");
  EXPECT_EQ(refuseUntil(con, 'q'), std::string(kRepeats, 'x') + "q");
  EXPECT_EQ(device.now(), kRepeats * kAutoRepeat);
  EXPECT_EQ(device.bells(), kRepeats);
}

// A burst of keys refused faster than they can be: once a beep has to wait,
// only the newest keys typed by then are kept, in order, and they are
// worked off within a fifth of a second.
TEST_P(TypedAhead, BurstKeepsTheNewestKeysInOrder) {
  // Forty keys arrive at once, and "!" at 10 s must stay unread. "0" is read and its beep starts
  // at once; "1" is read and its beep has to wait, so after it only the newest kTypedAheadMax keys
  // of the burst survive. Every read key except the final "D" is refused, giving 2 + kept - 1 = 1
  // + kept bells, all within 200 ms.
  const std::string burst = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  device.type(burst).at(10s).type("!");
  const std::size_t kept = Console::kTypedAheadMax;
  EXPECT_EQ(refuseUntil(con, 'D'), burst.substr(0, 2) + burst.substr(burst.size() - kept));
  EXPECT_LE(device.now(), 200ms);
  EXPECT_EQ(device.bells(), 1 + static_cast<int>(kept));
}

// Instances are named Plain and BreakDuringSoundWait after the parameter.
INSTANTIATE_TEST_SUITE_P(Console, TypedAhead, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "BreakDuringSoundWait" : "Plain");
});

}  // namespace
