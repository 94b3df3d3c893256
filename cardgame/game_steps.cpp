/*
 * Drives one game as a loop of steps. Each method does its screen work and returns the step to
 * take next, until kOver. The deal draws and shows cards until nine are out, and then plays are
 * asked. An empty first answer puts the game into refill mode for the rest of the game, after
 * which each drawn card goes to the refill step. The flags refillMode, cardHeld, stuck and
 * deckExhausted on GameState carry what the steps need from one another.
 */
#include "game_steps.hpp"

#include <array>

#include "banner.hpp"
#include "console/colour.hpp"
#include "deck.hpp"
#include "message_area.hpp"
#include "pauses.hpp"
#include "plays.hpp"
#include "tableau.hpp"

namespace cardgame {
namespace {

constexpr int kQuestionCol = 50;
constexpr int kFirstQuestionRow = 4;
constexpr std::array<const char*, kAnswers> kQuestions = {
    "Play No. First Card  ", "Play No. Second Card ", "Play No. Third Card  "};

class GameRun {
 public:
  GameRun(console::Console& con, GameState& game) : con_(con), game_(game) {}

  void run() {
    Step step = Step::kStart;
    while (step != Step::kOver) step = next(step);
  }

 private:
  // -Wswitch names any step left out here.
  Step next(Step step) {
    switch (step) {
      case Step::kStart:
        return start();
      case Step::kNextCard:
        return nextCard();
      case Step::kAfterCard:
        return afterCard();
      case Step::kPlay:
        return play();
      case Step::kRefusal:
        return refusal();
      case Step::kRefill:
        return refill();
      case Step::kWin:
        return win();
      case Step::kLoss:
        return loss();
      case Step::kOver:
        break;
    }
    return Step::kOver;
  }

  Step start() {
    shuffle(game_.deck, con_.secondsSinceMidnight());
    return Step::kNextCard;
  }

  Step nextCard() {
    drawNextCard(game_);
    if (game_.refillMode) return Step::kRefill;
    flashBanner(con_);
    return dealCurrentCard(con_, game_) ? Step::kPlay : Step::kAfterCard;
  }

  Step afterCard() {
    showCounter(con_, (game_.refillMode ? kCardsInDeck : kCardsInDeck - 1) - game_.cardsDrawn);
    // After the 52nd card a play is asked; an empty first answer then returns here with the deck
    // marked exhausted, and that is the win.
    if (game_.deckExhausted) return Step::kWin;
    // Checked before kNextCard, so drawNextCard is never asked for a 53rd card.
    if (game_.cardsDrawn == kCardsInDeck) {
      game_.deckExhausted = true;
      return Step::kPlay;
    }
    return game_.cardHeld ? Step::kRefill : Step::kNextCard;
  }

  std::string ask(int k) {
    con_.moveCursor(kFirstQuestionRow + k, kQuestionCol);
    return con_.lineEntry(kQuestions[static_cast<std::size_t>(k)]);
  }

  Step play() {
    con_.setColours(console::colour::kRed, console::colour::kBlack);
    game_.play = {};
    std::string first = ask(0);
    if (first.empty()) {
      game_.refillMode = true;
      return Step::kAfterCard;
    }
    game_.play[0] = selectAnswer(std::move(first), game_);
    for (int k = 1; k < kAnswers; ++k)
      game_.play[static_cast<std::size_t>(k)] = selectAnswer(ask(k), game_);
    if (judgePlay(game_) == Verdict::kRefused) return Step::kRefusal;
    removeCards(con_, game_);
    clearMessageArea(con_);
    return Step::kPlay;
  }

  // The slots are untouched by a refused play: its cards stay and can be
  // named again, and a slot that was empty before it stays empty.
  Step refusal() {
    showRefusal(con_);
    con_.pause(kRefusedPlayMessage);
    clearMessageArea(con_);
    game_.play = {};
    return Step::kPlay;
  }

  Step refill() {
    // When no slot is empty the card is held and a play is asked. A play that removes cards clears
    // stuck, so the next empty answer comes back here and places the held card. An empty answer
    // with no play in between finds stuck set and loses.
    if (game_.stuck) return Step::kLoss;
    game_.cardHeld = false;
    if (refillWithCurrentCard(con_, game_)) return Step::kAfterCard;
    clearMessageArea(con_);
    game_.stuck = true;
    game_.cardHeld = true;
    return Step::kPlay;
  }

  Step win() {
    showWin(con_);
    return Step::kOver;
  }

  Step loss() {
    showLoss(con_);
    return Step::kOver;
  }

  console::Console& con_;
  GameState& game_;
};

}  // namespace

void playOneGame(console::Console& con, GameState& game) {
  GameRun(con, game).run();
}

}  // namespace cardgame
