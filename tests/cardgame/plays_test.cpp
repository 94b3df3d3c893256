/*
 * Checks how the game judges a play and how whole games run, by driving the real game with
 * scripted answers and reading the screen model. The Judge cases fill a GameState by hand, pass
 * three answers through selectAnswer and compare the verdict of judgePlay. The whole-game tests
 * search seeds for a deck on which the Planner produces a game of the wanted kind. They then feed
 * that plan's answers to a Rig and check the ending, the tableau and the message area against the
 * plan. The last group searches for a deal that holds a pair and scripts plays and refusals on it.
 */
#include "plays.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "deck.hpp"
#include "game_planner.hpp"
#include "game_steps.hpp"
#include "screen_golden.hpp"
#include "screen_text.hpp"
#include "tableau.hpp"
#include "zorivan_harness.hpp"

namespace cardgame {
namespace {

using zorivan_test::Ending;
using zorivan_test::faceAt;
using zorivan_test::faceOf;
using zorivan_test::Plan;
using zorivan_test::Result;
using zorivan_test::Rig;
using zorivan_test::textAt;

// ---- judging one play -------------------------------------------------------

struct JudgeCase {
  // The naming lambda at the end of the instantiation uses this as the test instance's name, so it
  // has to be a valid test name.
  const char* name;
  std::map<std::string, std::string> cards;  // designation -> descriptor
  // These slots are marked empty after the descriptors are written, so a slot can keep its
  // descriptor and still count as removed, which is what RemovedCardNamed needs.
  std::vector<std::string> emptySlots;
  // The three lines typed for one play; selectAnswer turns each one into the game's play entry
  // against the prepared game, in order.
  std::array<std::string, 3> answers;
  Verdict verdict;
};

class Judge : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judge, Verdict) {
  const JudgeCase& c = GetParam();
  GameState game;
  for (const auto& [name, descriptor] : c.cards)
    game.slots[static_cast<std::size_t>(*slotNamed(name))].descriptor = descriptor;
  for (const auto& name : c.emptySlots)
    game.slots[static_cast<std::size_t>(*slotNamed(name))].empty = true;
  for (std::size_t k = 0; k < game.play.size(); ++k)
    game.play[k] = selectAnswer(c.answers[k], game);
  EXPECT_EQ(judgePlay(game), c.verdict);
}

// Points, read as pointsOfDescriptor reads them from the two characters after the fifth: Q1 15, Q2
// 25, Q3 35, W1 25, W2 25, W3 35, E1 5, E2 6, with E3 left as GameState sets it. So jack, queen
// and king make 75, as do three queens or two kings with a five.
const std::map<std::string, std::string> kPictures = {
    {"Q1", "JCJ5015"}, {"Q2", "QDQ4425"}, {"Q3", "KHK3435"}, {"W1", "QSQ6025"},
    {"W2", "QHQ3425"}, {"W3", "KSK6035"}, {"E1", "5H53405"}, {"E2", "6S66006"}};
// Points: Q1 5, Q2 6, Q3 1, W1 10, W2 15, W3 35. This gives pairs of 11 in 5+6 and in 1+10, while
// the jack in W2 makes 16 with the ace; the E slots are left as GameState sets them.
const std::map<std::string, std::string> kNumbers = {{"Q1", "5H53405"}, {"Q2", "6S66006"},
                                                     {"Q3", "AHA3401"}, {"W1", "THT3410"},
                                                     {"W2", "JCJ5015"}, {"W3", "KSK6035"}};

// Worked cases: KingJackQueen sums W3 35, Q1 15 and W1 25 to 75. FortyWithEmptyThird sums 15 and
// 25 to 40, and TwoKingsWithoutThird reaches only 70, so both are refused. A pair is accepted
// whatever the third answer holds, unless that answer repeats a pair slot or names a slot marked
// empty.
INSTANTIATE_TEST_SUITE_P(
    Plays, Judge,
    testing::Values(
        JudgeCase{"FiveAndSix", kNumbers, {}, {"Q1", "Q2", ""}, Verdict::kPair},
        JudgeCase{"AceAndTen", kNumbers, {}, {"W1", "Q3", ""}, Verdict::kPair},
        JudgeCase{"PairWithADesignationAsThird", kNumbers, {}, {"Q1", "Q2", "W3"}, Verdict::kPair},
        JudgeCase{"PairWithAThirdNamingNothing", kNumbers, {}, {"Q1", "Q2", "XX"}, Verdict::kPair},
        JudgeCase{"JackMakesNoPair", kNumbers, {}, {"W2", "Q3", ""}, Verdict::kRefused},
        JudgeCase{"JackQueenKing", kPictures, {}, {"Q1", "Q2", "Q3"}, Verdict::kTriplet},
        JudgeCase{"KingJackQueen", kPictures, {}, {"W3", "Q1", "W1"}, Verdict::kTriplet},
        JudgeCase{"ThreeQueens", kPictures, {}, {"Q2", "W1", "W2"}, Verdict::kTriplet},
        JudgeCase{"TwoKingsAndAFive", kPictures, {}, {"Q3", "E1", "W3"}, Verdict::kTriplet},
        JudgeCase{"FortyWithEmptyThird", kPictures, {}, {"Q1", "Q2", ""}, Verdict::kRefused},
        JudgeCase{"TwoKingsWithoutThird", kPictures, {}, {"Q3", "W3", ""}, Verdict::kRefused},
        JudgeCase{"LowerCaseIsNoDesignation", kNumbers, {}, {"q1", "Q2", ""}, Verdict::kRefused},
        JudgeCase{"BlankInsideIsNoDesignation", kNumbers, {}, {"Q 1", "Q2", ""}, Verdict::kRefused},
        JudgeCase{"SecondNamesNothing", kNumbers, {}, {"Q1", "", "Q2"}, Verdict::kRefused},
        JudgeCase{"OneQueenThreeTimes", kPictures, {}, {"Q2", "Q2", "Q2"}, Verdict::kRefused},
        JudgeCase{"PairNamingASlotTwice", kNumbers, {}, {"Q1", "Q2", "Q1"}, Verdict::kRefused},
        JudgeCase{"RemovedCardNamed", kNumbers, {"Q1"}, {"Q1", "Q2", ""}, Verdict::kRefused},
        JudgeCase{
            "PairWithARemovedThird", kNumbers, {"W3"}, {"Q1", "Q2", "W3"}, Verdict::kRefused}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- whole games on known decks -------------------------------------------------

Deck shuffledDeck(double seconds) {
  GameState game;
  setUpDeck(game);
  shuffle(game.deck, seconds);
  return game.deck;
}

// The seconds to start the Rig with and the plan made on the deck shuffled from them.
struct PlannedGame {
  double seconds;
  Plan plan;
};

// The first seed and play choice (in a fixed order) whose plan passes `wanted`.
template <typename Wanted>
PlannedGame findPlan(Wanted wanted) {
  // Seeds step by 0.37 from kSeed, and each is tried with play choices 0, 1 and 2, so up to 12000
  // plans are made. If none passes, the failure is recorded and a default PlannedGame comes back,
  // whose plan holds no answers.
  for (int k = 0; k < 4000; ++k) {
    const double seconds = zorivan_test::kSeed + k * 0.37;
    for (unsigned choice = 0; choice < 3; ++choice) {
      Plan plan = zorivan_test::Planner(shuffledDeck(seconds), choice).plan();
      if (wanted(plan)) return {seconds, plan};
    }
  }
  ADD_FAILURE() << "no deck gives the game wanted";
  return {};
}

// Plays one game through the real code, with every answer scripted before it starts.
struct PlayedGame {
  Rig rig;
  zorivan_test::Outcome outcome;
  explicit PlayedGame(double seconds, const std::vector<std::string>& answers) : rig(seconds) {
    // Every answer is queued on the device before the game starts, and the game reads them one
    // line each time it asks.
    for (const auto& answer : answers) rig.device.line(answer);
    GameState game;
    setUpDeck(game);
    // The ending tells whether playOneGame returned on its own or stopped because the script ran
    // out while it still asked for input.
    outcome = zorivan_test::runUntilDone([&] { playOneGame(rig.con, game); });
  }
  const console::Screen& screen() const { return rig.screen(); }
};

// A wiped card area holds spaces in black on black (attribute 0x00) in every cell of the card's
// rows and columns; any leftover mark or colour fails the check.
bool areaIsWiped(const console::Screen& screen, CardPosition at) {
  for (int r = at.row; r < at.row + kCardRows; ++r)
    for (int c = at.col; c < at.col + kCardCols; ++c)
      if (screen.cell(r, c).ch != ' ' || screen.cell(r, c).attr != 0x00) return false;
  return true;
}

// Index s of the plan's tableau is matched with kSlotPlaces[s], which relies on both following the
// Q1..E3 order that the planner's names use. A card the plan leaves showing must have its face
// drawn there, and a slot the plan emptied must be wiped.
void expectTableau(const console::Screen& screen, const Plan& plan) {
  for (std::size_t s = 0; s < kSlotPlaces.size(); ++s) {
    SCOPED_TRACE(kSlotPlaces[s].designation);
    if (plan.tableau[s]) {
      EXPECT_EQ(faceAt(screen, kSlotPlaces[s].card), faceOf(*plan.tableau[s]));
    } else {
      EXPECT_TRUE(areaIsWiped(screen, kSlotPlaces[s].card));
    }
  }
}

void expectFinished(const PlayedGame& game, const Plan& plan) {
  EXPECT_EQ(game.outcome.ending, Ending::kReturned);
  // Together with kReturned, this shows the game ended by itself only after reading every planned
  // answer.
  EXPECT_TRUE(game.rig.device.scriptDone()) << "the game ended before its last answer";
  expectTableau(game.screen(), plan);
}

// The plan wanted is a win in which a held card went into a slot that a later play emptied, and in
// which the 52nd card was not the one held, so every card is shown.
TEST(WholeGame, WonWhenTheDeckIsThroughWithAHeldCardPlacedOnTheWay) {
  const auto [seconds, plan] = findPlan([](const Plan& p) {
    return p.result == Result::kWin && !p.lastCardHeld && p.heldCardPlacedLater;
  });
  PlayedGame game(seconds, plan.answers);
  expectFinished(game, plan);
  // Rows 4 to 12 and columns 50 to 80 cover the message area and the counter line on row 12.
  zorivan_test::expectGolden(game.screen(), "win_message", {4, 12, 50, 80});
  EXPECT_EQ(game.screen().foreground(), 14);
  EXPECT_EQ(game.screen().background(), 0);
  // One tone sounds per card shown, as the nine tones of the deal show, so all 52 cards reached
  // the tableau.
  EXPECT_EQ(game.rig.device.tones(), 52);
}

// In the planner, the request that finds the deck fully drawn only marks it exhausted, and the
// next request wins. The held 52nd card is therefore never placed, which gives one tone fewer and
// two empty answers at the end.
TEST(WholeGame, WonWhenTheLastCardWasHeldAndNeverShown) {
  const auto [seconds, plan] =
      findPlan([](const Plan& p) { return p.result == Result::kWin && p.lastCardHeld; });
  PlayedGame game(seconds, plan.answers);
  expectFinished(game, plan);
  EXPECT_EQ(textAt(game.screen(), 4, 55, 11), "END OF DECK");
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 12, 50), " 0 Cards Remaining");
  EXPECT_EQ(game.rig.device.tones(), 51);
  const auto& answers = plan.answers;
  ASSERT_GE(answers.size(), 2u);
  EXPECT_EQ(answers[answers.size() - 1], "");
  EXPECT_EQ(answers[answers.size() - 2], "") << "the second request wins";
}

// A loss in the planner means a card is held and no play has been made since it was drawn. Needing
// an earlier held card placed and more than 20 answers keeps this from being a loss right after
// the deal.
TEST(WholeGame, LostWhenARefillEndsStuckTwice) {
  const auto [seconds, plan] = findPlan([](const Plan& p) {
    return p.result == Result::kLoss && p.heldCardPlacedLater && p.answers.size() > 20;
  });
  PlayedGame game(seconds, plan.answers);
  expectFinished(game, plan);
  zorivan_test::expectGolden(game.screen(), "loss_message", {4, 12, 50, 80});
  // Foreground 4 is red, as the golden legend gives 0x04 for red on black.
  EXPECT_EQ(game.screen().foreground(), 4);
}

// With nine cards and no play asked for: the first request draws a card
// and holds it unseen, the second loses.
TEST(WholeGame, FullBoardAskedTwiceForARefillLoses) {
  PlayedGame game(zorivan_test::kSeed, {"", ""});
  EXPECT_EQ(game.outcome.ending, Ending::kReturned);
  EXPECT_TRUE(game.rig.device.scriptDone());
  EXPECT_EQ(game.rig.device.tones(), 9);
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 12, 50), " 42 Cards Remaining");
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 4, 50), "     UNABLE  TO");
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 5, 50), "      CONTINUE");
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 7, 50), "     YOU LOOSE!");
}

// ---- plays and refusals in a dealt tableau -----------------------------------------

// A deal with a pair (p1, p2) and two other cards (o1, o2) that make neither
// a pair nor anything with p1 or p2.
struct DealWithAPair {
  // The seconds the deck was shuffled with; the tests replay the game from these same seconds.
  double seconds = 0;
  Deck deck{};
  std::string p1, p2, o1, o2;
};

// Tries up to 1000 seeds. Slot s of the deal holds the deck's card at index s, so points are read
// straight from the first nine cards. The pair is the first (a, b) in slot order that sums to 11,
// so p1 always comes before p2 in slot order.
DealWithAPair findDealWithAPair() {
  for (int k = 0; k < 1000; ++k) {
    DealWithAPair deal;
    deal.seconds = zorivan_test::kSeed + k * 0.37;
    deal.deck = shuffledDeck(deal.seconds);
    const auto letters = fillRankLetters();
    auto points = [&](int s) {
      return pointsOf(descriptorOf(cardCode(deal.deck[static_cast<std::size_t>(s)], letters)));
    };
    std::vector<int> pair, others;
    for (int a = 0; a < kSlots && pair.empty(); ++a)
      for (int b = a + 1; b < kSlots && pair.empty(); ++b)
        if (points(a) + points(b) == 11) pair = {a, b};
    if (pair.empty()) continue;
    for (int s = 0; s < kSlots; ++s) {
      if (s == pair[0] || s == pair[1]) continue;
      bool free = points(s) + points(pair[0]) != 11 && points(s) + points(pair[1]) != 11;
      // Checking against the card already kept means o1 and o2 make no pair either, which the
      // script's o1 and o2 refusal needs.
      for (int o : others) free = free && points(s) + points(o) != 11;
      if (free && others.size() < 2) others.push_back(s);
    }
    if (others.size() < 2) continue;
    auto name = [](int s) {
      return std::string(kSlotPlaces[static_cast<std::size_t>(s)].designation);
    };
    deal.p1 = name(pair[0]);
    deal.p2 = name(pair[1]);
    deal.o1 = name(others[0]);
    deal.o2 = name(others[1]);
    return deal;
  }
  ADD_FAILURE() << "no deal with a pair";
  return {};
}

// Position counts from 1, so position 10 is the first card drawn after the nine dealt.
std::string descriptorOfPosition(const Deck& deck, int position) {
  return descriptorOf(cardCode(deck[static_cast<std::size_t>(position - 1)], fillRankLetters()));
}

CardPosition placeOf(const std::string& designation) {
  return kSlotPlaces[static_cast<std::size_t>(*slotNamed(designation))].card;
}

// Only what a play named is judged and wiped: no register of an earlier play
// is used, a removed card cannot be named, and a refused play leaves an
// already empty slot empty, so the next refill fills it.
TEST(Plays, RefusalsUseNothingFromEarlierPlaysAndLeaveTheSlotsAsTheyWere) {
  const DealWithAPair d = findDealWithAPair();
  // Five of these plays are refused: ZZ, the removed pair, p1 with o1, o1 three times, and o1 with
  // o2. The closing empty answer refills in slot order, so p1 gets the 10th card, p2 the 11th, and
  // the 12th is held.
  const std::vector<std::string> answers = {
      d.p1, d.p2, "",    // accepted pair
      "ZZ", "",   "",    // names nothing; an earlier play's points made 11
      d.p1, d.p2, "",    // the removed pair named again
      d.p1, d.o1, "",    // a removed card with one still showing
      d.o1, d.o1, d.o1,  // one card three times
      d.o1, d.o2, "",    // two cards that are no pair
      "",                // refill: both emptied slots, then a card held
  };
  PlayedGame game(d.seconds, answers);
  EXPECT_EQ(game.outcome.ending, Ending::kScriptExhausted) << "asks for the next play";
  EXPECT_EQ(game.rig.device.refusalsShown(), 5);
  EXPECT_EQ(faceAt(game.screen(), placeOf(d.o1)),
            faceOf(descriptorOfPosition(d.deck, *slotNamed(d.o1) + 1)));
  EXPECT_EQ(faceAt(game.screen(), placeOf(d.o2)),
            faceOf(descriptorOfPosition(d.deck, *slotNamed(d.o2) + 1)));
  EXPECT_EQ(faceAt(game.screen(), placeOf(d.p1)), faceOf(descriptorOfPosition(d.deck, 10)));
  EXPECT_EQ(faceAt(game.screen(), placeOf(d.p2)), faceOf(descriptorOfPosition(d.deck, 11)));
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 12, 50), " 41 Cards Remaining")
      << "the held twelfth card still counts as remaining";
  // Nine dealt cards and two refilled ones each made a tone; the held card made none.
  EXPECT_EQ(game.rig.device.tones(), 11);
  for (int row = 5; row <= 11; ++row)
    EXPECT_EQ(textAt(game.screen(), row, 50, 25), std::string(25, ' '));
}

TEST(Plays, APairWithADesignationAsThirdRemovesAllThree) {
  const DealWithAPair d = findDealWithAPair();
  // The third answer names o1, a slot that holds a card, so the accepted pair takes o1 with it.
  PlayedGame game(d.seconds, {d.p1, d.p2, d.o1});
  EXPECT_EQ(game.outcome.ending, Ending::kScriptExhausted);
  EXPECT_EQ(game.rig.device.refusalsShown(), 0);
  for (const auto& name : {d.p1, d.p2, d.o1}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(areaIsWiped(game.screen(), placeOf(name)));
    const CardPosition at = placeOf(name);
    // The slot's label, "Q 1 " for Q1, stays five rows below the card's top and two columns in
    // after the wipe.
    const std::string label = std::string(1, name[0]) + " " + name[1] + " ";
    EXPECT_EQ(textAt(game.screen(), at.row + 5, at.col + 2, 4), label);
  }
  EXPECT_EQ(faceAt(game.screen(), placeOf(d.o2)),
            faceOf(descriptorOfPosition(d.deck, *slotNamed(d.o2) + 1)));
  // The prompt is back to asking for the first card of the next play.
  EXPECT_EQ(textAt(game.screen(), 4, 50, 23), "Play No. First Card  ? ");
}

// A line holding two items is refused by line entry itself, which asks again
// below; the game only sees the answer finally taken.
TEST(Plays, ALineOfTwoItemsIsAskedAgainAndTheGameGoesOn) {
  // Line entry asks again for "Q1,Q2". The 255 Qs are then taken as one answer that names no slot,
  // which accounts for the single refusal.
  PlayedGame game(zorivan_test::kSeed, {"Q1,Q2", std::string(255, 'Q'), "", ""});
  EXPECT_EQ(game.outcome.ending, Ending::kScriptExhausted);
  EXPECT_EQ(game.rig.device.refusalsShown(), 1) << "the long answer names no slot";
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 5, 1).substr(0, 15), "Redo from start");
  EXPECT_EQ(textAt(game.screen(), 4, 50, 23), "Play No. First Card  ? ");
}

// Answers start in column 73: one that runs to column 80 is gone once the
// refusal has cleared the message area, so the next answer stands alone.
TEST(Plays, AnAnswerToColumn80IsClearedWithTheMessageArea) {
  PlayedGame game(zorivan_test::kSeed, {"Q1xxxxxx", "W2yyyyyy", "E3"});
  EXPECT_EQ(game.outcome.ending, Ending::kScriptExhausted);
  EXPECT_EQ(game.rig.device.refusalsShown(), 1);
  // After the refusal the prompt row ends at its question mark, so none of the answer text that
  // ran to column 80 is left on it.
  EXPECT_EQ(testing_support::rowFrom(game.screen(), 4, 50), "Play No. First Card  ?");
  for (int row = 5; row <= 11; ++row)
    EXPECT_EQ(testing_support::rowFrom(game.screen(), row, 50), "") << "row " << row;
}

}  // namespace
}  // namespace cardgame
