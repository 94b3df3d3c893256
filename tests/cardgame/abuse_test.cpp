// Long random key streams through the card game, with fixed seeds: whole
// runs of the program (title to end, replays, breaks), and games on a state
// the test holds. At every wait the screen model keeps its rules and every
// card face shown is a real card shown once; while the screen keeps its
// layout the tableau, its labels and the counter agree with the game state.
// A run ends by the program's end or by the keys running out; a failure
// reaching the program's top, a crash or a broken rule fails the test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "abuse_player.hpp"
#include "catalogue.hpp"
#include "deck.hpp"
#include "game_flow.hpp"
#include "game_state.hpp"
#include "game_steps.hpp"
#include "screen_text.hpp"
#include "tableau.hpp"

namespace zorivan_abuse {
namespace {

using abuse::Broken;
using abuse::Wait;
using zorivan_test::FaceSeen;

// Every attribute the game writes: text 7, 2, 4, 14, 1 on 0, the wipes
// black on black, the card faces 1, 0 and 4 on 7.
const abuse::Palette kPalette = {0x07, 0x02, 0x04, 0x0E, 0x01, 0x00, 0x71, 0x70, 0x74};

bool isRealCard(const FaceSeen& f) {
  const bool red = f.suitCode == 3 || f.suitCode == 4;
  const bool black = f.suitCode == 5 || f.suitCode == 6;
  return kRankLetters.find(f.face) != std::string_view::npos &&
         ((red && f.colour == 4) || (black && f.colour == 0));
}

struct FaceOnScreen {
  cardgame::CardPosition at;
  FaceSeen face;
};

std::vector<FaceOnScreen> facesOn(const Screen& s) {
  std::vector<FaceOnScreen> faces;
  for (int row = 1; row + cardgame::kCardRows - 1 <= Screen::kRows; ++row) {
    for (int col = 1; col + cardgame::kCardCols - 1 <= Screen::kCols; ++col) {
      if (s.cell(row, col) != kLeftEdge) continue;
      if (auto face = wholeFaceAt(s, {row, col})) faces.push_back({{row, col}, *face});
    }
  }
  return faces;
}

bool isSlotPlace(cardgame::CardPosition at) {
  for (const auto& place : cardgame::kSlotPlaces) {
    if (place.card.row == at.row && place.card.col == at.col) return true;
  }
  return false;
}

std::string faceText(const FaceSeen& f) {
  return std::string(1, f.face) + " of suit " + std::to_string(f.suitCode);
}

// Whole faces are real cards, none shown twice. On a tidy screen faces
// stand only in the slots and no card-coloured cell is outside them.
void checkFaces(const Screen& s, Mix mix) {
  const std::vector<FaceOnScreen> faces = facesOn(s);
  std::set<std::pair<char, int>> seen;
  for (const FaceOnScreen& f : faces) {
    if (!isRealCard(f.face)) throw Broken{"no such card: " + faceText(f.face)};
    if (!seen.insert({f.face.face, f.face.suitCode}).second)
      throw Broken{"card shown twice: " + faceText(f.face)};
    if (mix == Mix::kTidy && !isSlotPlace(f.at))
      throw Broken{"a face outside the slots at " + abuse::place(f.at.row, f.at.col)};
  }
  if (mix == Mix::kWild) return;
  int cardCells = 0;
  for (int row = 1; row < Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) cardCells += (s.cell(row, col).attr >> 4) == 7;
  }
  if (cardCells != static_cast<int>(faces.size()) * cardgame::kCardRows * cardgame::kCardCols)
    throw Broken{"card-coloured cells outside whole faces"};
}

void checkGameScreen(const Screen& s, Mix mix) {
  abuse::checkScreen(s, kPalette);
  checkFaces(s, mix);
}

// ---- the game state against the screen --------------------------------------

std::string descriptorAt(const cardgame::GameState& g, int position) {
  return cardgame::descriptorOf(
      cardgame::cardCode(g.deck[static_cast<std::size_t>(position)], g.rankLetters));
}

void checkDeck(const cardgame::GameState& g) {
  std::array<bool, cardgame::kCardsInDeck + 1> seen{};
  for (int index : g.deck) {
    if (index < 1 || index > cardgame::kCardsInDeck || seen[static_cast<std::size_t>(index)])
      throw Broken{"the deck is not the 52 cards"};
    seen[static_cast<std::size_t>(index)] = true;
  }
  if (g.cardsDrawn < 0 || g.cardsDrawn > cardgame::kCardsInDeck)
    throw Broken{"cards drawn " + std::to_string(g.cardsDrawn)};
}

// The cards the slots hold, each drawn and held once; the held card apart.
std::set<std::string> checkTableauState(const cardgame::GameState& g,
                                        const std::set<std::string>& drawn) {
  std::set<std::string> shown;
  for (const cardgame::SlotState& slot : g.slots) {
    if (slot.empty) continue;
    if (!drawn.count(slot.descriptor))
      throw Broken{"slot holds an undrawn card " + slot.descriptor};
    if (!shown.insert(slot.descriptor).second) throw Broken{"two slots hold " + slot.descriptor};
  }
  if (g.cardHeld && (!drawn.count(g.current.descriptor) || shown.count(g.current.descriptor)))
    throw Broken{"the held card " + g.current.descriptor + " is not apart"};
  if (static_cast<int>(shown.size()) + (g.cardHeld ? 1 : 0) > g.cardsDrawn)
    throw Broken{"more cards out than drawn"};
  return shown;
}

// Each slot shows its card, or a black wipe when its empty mark is set,
// with its label under it; the counter counts the cards not yet shown (a
// card held back still counts until the deck is through).
void checkTidyTableau(const cardgame::GameState& g, const Screen& s) {
  for (std::size_t i = 0; i < g.slots.size(); ++i) {
    const cardgame::SlotPlace& place = cardgame::kSlotPlaces[i];
    const cardgame::SlotState& slot = g.slots[i];
    const std::string label =
        std::string(1, place.designation[0]) + " " + place.designation[1] + " ";
    if (zorivan_test::textAt(s, place.card.row + cardgame::kCardRows, place.card.col + 2, 4) !=
        label)
      throw Broken{"label of " + std::string(place.designation)};
    const std::optional<FaceSeen> face = wholeFaceAt(s, place.card);
    if (!slot.empty && face != zorivan_test::faceOf(slot.descriptor))
      throw Broken{std::string(place.designation) + " does not show " + slot.descriptor};
    if (slot.empty) {
      for (int r = 0; r < cardgame::kCardRows; ++r)
        for (int c = 0; c < cardgame::kCardCols; ++c)
          if (s.cell(place.card.row + r, place.card.col + c) != console::Cell{' ', 0x00})
            throw Broken{std::string(place.designation) + " is marked empty but not wiped"};
    }
  }
  const int remaining =
      g.deckExhausted ? 0 : cardgame::kCardsInDeck - g.cardsDrawn + (g.cardHeld ? 1 : 0);
  const std::string counter = " " + std::to_string(remaining) + " Cards Remaining";
  if (testing_support::rowFrom(s, 12, 50) != counter)
    throw Broken{"counter line \"" + testing_support::rowFrom(s, 12, 50) + "\", expected \"" +
                 counter + "\""};
}

// At a question (after the deal) the state holds together and the faces on
// the screen are cards drawn in this game.
void checkGameState(const cardgame::GameState& g, const Screen& s, Mix mix) {
  if (g.cardsDrawn < cardgame::kSlots) return;
  checkDeck(g);
  std::set<std::string> drawn;
  std::set<std::pair<char, int>> drawnFaces;
  for (int p = 0; p < g.cardsDrawn; ++p) {
    drawn.insert(descriptorAt(g, p));
    const FaceSeen f = zorivan_test::faceOf(descriptorAt(g, p));
    drawnFaces.insert({f.face, f.suitCode});
  }
  checkTableauState(g, drawn);
  for (const FaceOnScreen& f : facesOn(s)) {
    if (!drawnFaces.count({f.face.face, f.face.suitCode}))
      throw Broken{"an undrawn card is shown: " + faceText(f.face)};
  }
  if (mix == Mix::kTidy) checkTidyTableau(g, s);
}

// ---- runs --------------------------------------------------------------------

struct AbuseCase {
  const char* name;
  unsigned seed;
  Mix mix;
  long keys;
};

void PrintTo(const AbuseCase& c, std::ostream* out) {
  *out << c.name << ", seed " << c.seed;
}

std::string caseName(const testing::TestParamInfo<AbuseCase>& info) {
  return info.param.name;
}

// One run: a fresh device and console as the program builds them, the
// device fed by the player.
struct AbuseRun {
  abuse::AbuseDevice device;
  console::Console con{device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"}};

  AbuseRun(long keys, Rng& rng, Player& player) : device(keys) {
    device.setSecondsSinceMidnight(between(rng, 0, 86399) + between(rng, 0, 99) / 100.0);
    device.refill = [this, &player] { player.script(device, con.screen()); };
  }
  const Screen& screen() const { return con.screen(); }

  // What went wrong in `body`, or nothing when the keys ran out or the
  // program ended with status 0 on a cleared screen or with status 1 after
  // the break's "Hit any key".
  template <typename Body>
  std::optional<std::string> fault(Body&& body) {
    return abuse::runFault(body, [this](int status) { return endFault(status); });
  }

  // Cleared, but for the label line that Ctrl+T may have switched on.
  bool clearedAtTheEnd() const {
    for (int row = 1; row <= Screen::kWindowRows; ++row) {
      if (testing_support::rowFrom(screen(), row) != "") return false;
    }
    return screen().labelLineOn() || testing_support::rowFrom(screen(), Screen::kRows) == "";
  }

  std::optional<std::string> endFault(int status) {
    if (status == 0 && clearedAtTheEnd()) return std::nullopt;
    const int above = screen().row() - 1;
    if (status == 1 && above >= 1 &&
        screen().rowText(above).find("Hit any key to return to system") != std::string::npos)
      return std::nullopt;
    return "the program ended with status " + std::to_string(status);
  }
};

// Runs fresh programs one after another until the case's keys are used up.
template <typename RunOne>
void runCase(const AbuseCase& c, Player& player, Rng& rng, RunOne&& runOne) {
  long used = 0;
  for (int run = 0; used < c.keys; ++run) {
    AbuseRun r(c.keys - used, rng, player);
    const std::optional<std::string> fault = runOne(r);
    used += r.device.generated();
    if (fault) {
      ADD_FAILURE() << "run " << run << ", key " << used << ": " << *fault << "\n"
                    << abuse::screenDump(r.screen());
      return;
    }
  }
}

class WholeProgram : public testing::TestWithParam<AbuseCase> {};

TEST_P(WholeProgram, KeepsItsRules) {
  const AbuseCase& c = GetParam();
  Rng rng(c.seed);
  Player player(rng, c.mix);
  runCase(c, player, rng, [&](AbuseRun& r) {
    r.device.check = [&r, mix = c.mix, gate = abuse::ChangeGate()](Wait wait) mutable {
      if (gate.changed(r.screen(), wait)) checkGameScreen(r.screen(), mix);
    };
    return r.fault([&] { cardgame::runZorivan(r.con); });
  });
  if (c.mix == Mix::kTidy) {
    EXPECT_GT(player.wins(), 0);
    EXPECT_GT(player.losses(), 0);
  }
  EXPECT_GT(player.wins() + player.losses(), 0) << "no game was finished";
}

INSTANTIATE_TEST_SUITE_P(ZorivanAbuse, WholeProgram,
                         testing::Values(AbuseCase{"Tidy", 1, Mix::kTidy, 60000},
                                         AbuseCase{"Wild", 2, Mix::kWild, 60000}),
                         caseName);

// Games on a state the test holds, reset for each game as the program does.
class Games : public testing::TestWithParam<AbuseCase> {};

TEST_P(Games, StateAgreesWithTheScreen) {
  const AbuseCase& c = GetParam();
  Rng rng(c.seed);
  Player player(rng, c.mix);
  int wins = 0;
  int losses = 0;
  runCase(c, player, rng, [&](AbuseRun& r) {
    cardgame::GameState game;
    r.device.check = [&r, &game, mix = c.mix, gate = abuse::ChangeGate()](Wait wait) mutable {
      if (!gate.changed(r.screen(), wait)) return;
      checkGameScreen(r.screen(), mix);
      if (wait == Wait::kKey) checkGameState(game, r.screen(), mix);
    };
    return r.fault([&] {
      for (;;) {
        game = cardgame::GameState{};
        r.con.clearScreen();
        cardgame::setUpDeck(game);
        cardgame::playOneGame(r.con, game);
        if (game.deckExhausted && game.cardsDrawn == cardgame::kCardsInDeck) {
          ++wins;
        } else if (game.stuck && game.cardHeld) {
          ++losses;
        } else {
          throw Broken{"a game ended neither won nor lost"};
        }
      }
    });
  });
  if (c.mix == Mix::kTidy) {
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ZorivanAbuse, Games,
                         testing::Values(AbuseCase{"Tidy", 3, Mix::kTidy, 60000},
                                         AbuseCase{"Wild", 4, Mix::kWild, 60000}),
                         caseName);

}  // namespace
}  // namespace zorivan_abuse
