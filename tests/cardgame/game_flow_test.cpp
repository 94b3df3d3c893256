/*
 * Runs the whole program on a Rig fed with scripted answer lines, and inspects the screen where
 * the program ends or asks for more than the script holds. The tests compare the title and
 * instructions against golden screens. They check which answers to each question end the program
 * cleanly or deal a game. They also check the replay question, and that a second game reshuffles
 * and redeals from scratch.
 */
#include "game_flow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck.hpp"
#include "pauses.hpp"
#include "screen_golden.hpp"
#include "screen_text.hpp"
#include "tableau.hpp"
#include "zorivan_harness.hpp"

namespace cardgame {
namespace {

using zorivan_test::Ending;
using zorivan_test::Outcome;
using zorivan_test::Rig;

struct ProgramRun {
  Rig rig;
  Outcome outcome;
  // Every line is queued before the run, so runUntilDone stops either at the program's end or at
  // the first read past the script.
  explicit ProgramRun(const std::vector<std::string>& lines) {
    for (const auto& line : lines) rig.device.line(line);
    outcome = zorivan_test::runUntilDone([&] { runZorivan(rig.con); });
  }
  const console::Screen& screen() const { return rig.screen(); }
  // A clean end is status 0 with nothing left on the screen.
  bool endedCleanly() const {
    return outcome.ending == Ending::kProgramEnd && outcome.status == 0 &&
           zorivan_test::screenIsBlank(screen());
  }
  // A dealt game shows the first-card question at row 4, column 50, with the script used up.
  bool waitsForAPlay() const {
    return outcome.ending == Ending::kScriptExhausted &&
           testing_support::rowFrom(screen(), 4, 50) == "Play No. First Card  ?";
  }
};

TEST(TitleScreen, AsTheGoldenScreen) {
  ProgramRun run({});
  EXPECT_EQ(run.outcome.ending, Ending::kScriptExhausted);
  zorivan_test::expectGolden(run.screen(), "title_screen");
  // With no lines the run halts at the first question, the cursor at row 14, column 57.
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{14, 57}));
}

TEST(Instructions, WrittenBelowAndScrolledWithTheQuestionOnRow24) {
  ProgramRun run({"Y"});
  EXPECT_EQ(run.outcome.ending, Ending::kScriptExhausted);
  zorivan_test::expectGolden(run.screen(), "instructions");
  // The instructions scroll until the question sits on the last row, 24.
  EXPECT_EQ(run.screen().row(), 24);
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> lines;
  bool plays;  // a game is dealt; otherwise the program ends cleanly
};

// By the table below, proceeding needs an upper-case Y, with blanks around it allowed but not y or
// YES. The ready question ends the program only on upper-case N. A replay needs Y or y.
class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, EndOrPlay) {
  ProgramRun run(GetParam().lines);
  if (GetParam().plays) {
    EXPECT_TRUE(run.waitsForAPlay()) << testing_support::rowFrom(run.screen(), 4);
  } else {
    EXPECT_TRUE(run.endedCleanly());
    // Every scripted line must be read; in ProceedYBetweenBlanks the N is consumed by the ready
    // question, which shows "  Y  " counted as yes.
    EXPECT_TRUE(run.rig.device.scriptDone());
  }
}

// Every game below is lost at once by two empty first answers.
INSTANTIATE_TEST_SUITE_P(Questions, Answers,
                         testing::Values(AnswerCase{"ProceedEmpty", {""}, false},
                                         AnswerCase{"ProceedLowerY", {"y"}, false},
                                         AnswerCase{"ProceedN", {"n"}, false},
                                         AnswerCase{"ProceedYes", {"YES"}, false},
                                         AnswerCase{"ProceedYBetweenBlanks", {"  Y  ", "N"}, false},
                                         AnswerCase{"PlayN", {"Y", "N"}, false},
                                         AnswerCase{"PlayEmpty", {"Y", ""}, true},
                                         AnswerCase{"PlayLowerN", {"Y", "n"}, true},
                                         AnswerCase{"PlayY", {"Y", "Y"}, true},
                                         AnswerCase{"PlayNo", {"Y", "NO"}, true},
                                         AnswerCase{"ReplayY", {"Y", "", "", "", "Y"}, true},
                                         AnswerCase{"ReplayLowerY", {"Y", "", "", "", "y"}, true},
                                         AnswerCase{"ReplayN", {"Y", "", "", "", "N"}, false},
                                         AnswerCase{"ReplayLowerN", {"Y", "", "", "", "n"}, false},
                                         AnswerCase{"ReplayEmpty", {"Y", "", "", "", ""}, false},
                                         AnswerCase{"ReplayYes", {"Y", "", "", "", "YES"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, AskedOnRow9InYellowAfterTheMessage) {
  // Y proceeds, the first empty line answers ready, and two empty first answers lose the game.
  ProgramRun run({"Y", "", "", ""});
  EXPECT_EQ(run.outcome.ending, Ending::kScriptExhausted);
  EXPECT_EQ(testing_support::rowFrom(run.screen(), 7, 50), "     YOU LOOSE!");
  EXPECT_EQ(testing_support::rowFrom(run.screen(), 9, 50), "Another game (Y/N) ?");
  // 0x0E is text colour 14 on background 0.
  EXPECT_EQ(run.screen().cell(9, 50).attr, 0x0E);
}

// The second game's deck is the ordered deck shuffled afresh with the time
// the game started at; its deal starts again at Q1 and its counter at 50.
TEST(Replay, SecondGameStartsAfresh) {
  ProgramRun run({"Y", "", "", "", "Y"});
  ASSERT_TRUE(run.waitsForAPlay());
  const auto& sounds = run.rig.device.sounds();
  // The test takes the tenth sound to come three banner flashes after the second game began, and
  // steps back by that to find its start.
  ASSERT_EQ(run.rig.device.tones(), 18);
  const console::Duration secondStart = sounds[9].at - 3 * kBannerFlash;
  GameState expected;
  setUpDeck(expected);
  // The shuffle seed is the rig's kSeed plus that start in seconds, matching the time-of-day
  // shuffle.
  shuffle(expected.deck, zorivan_test::kSeed + std::chrono::duration<double>(secondStart).count());
  for (int slot = 0; slot < kSlots; ++slot) {
    // Slots are dealt in order, slot i receiving the i-th drawn card.
    drawNextCard(expected);
    SCOPED_TRACE(kSlotPlaces[static_cast<std::size_t>(slot)].designation);
    EXPECT_EQ(zorivan_test::faceAt(run.screen(), kSlotPlaces[static_cast<std::size_t>(slot)].card),
              zorivan_test::faceOf(expected.current.descriptor));
  }
  // 43 is 52 cards less the nine dealt.
  EXPECT_EQ(testing_support::rowFrom(run.screen(), 12, 50), " 43 Cards Remaining");
  // Rows 5 to 11 from column 50 are blank, so the lost game's message and the replay question are
  // gone.
  for (int row = 5; row <= 11; ++row)
    EXPECT_EQ(testing_support::rowFrom(run.screen(), row, 50), "");
}

}  // namespace
}  // namespace cardgame
