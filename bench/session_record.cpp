// Records the frames each program presents in a whole session, headless on
// the scripted device, for the replay programs to draw on a terminal:
//   finance: every worksheet from the menu, a worked example computed in
//            each (typed field by field, F1), F3 back to the menu, Esc;
//   zorivan: title, instructions, one whole game on a fixed deck played to
//            its end by the test planner's answers, no replay.
// Keys arrive as a person types them (a gap before each), so the programs
// present the screen after every key as they do on a terminal.
//   session_record OUTDIR    writes OUTDIR/finance.frames, OUTDIR/zorivan.frames
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/script_device.hpp"
#include "deck.hpp"
#include "finance_program.hpp"
#include "game_flow.hpp"
#include "game_planner.hpp"
#include "session_frames.hpp"

namespace {

using console::Key;
using namespace std::chrono_literals;

constexpr console::Duration kTypingGap = 150ms;
// The card game reads the clock once per game to shuffle; a fixed clock
// gives a fixed deck. Decks are tried from this time on until one is won.
constexpr double kFirstDeckSeconds = 43200.25;

class RecordingDevice : public console::ScriptDevice {
 public:
  void present(const console::Screen& screen) override {
    ScriptDevice::present(screen);
    bench::RecordedFrame f;
    f.cells.reserve(bench::kRows * bench::kCols * 2);
    for (int r = 1; r <= bench::kRows; ++r) {
      for (int c = 1; c <= bench::kCols; ++c) {
        f.cells.push_back(screen.cell(r, c).ch);
        f.cells.push_back(screen.cell(r, c).attr);
      }
    }
    f.cursorRow = screen.row();
    f.cursorCol = screen.col();
    f.cursorVisible = screen.cursorVisible();
    f.shapeFirst = screen.cursorShape().first;
    f.shapeLast = screen.cursorShape().last;
    if (frames_.empty() || !(frames_.back() == f)) frames_.push_back(std::move(f));
  }
  double secondsSinceMidnight() override { return deckSeconds_; }
  void setDeckSeconds(double seconds) { deckSeconds_ = seconds; }

  void typed(Key k) { gap(kTypingGap).key(k); }
  void typed(std::string_view chars) {
    for (char c : chars) typed(Key::character(static_cast<std::uint8_t>(c)));
  }
  const std::vector<bench::RecordedFrame>& frames() const { return frames_; }

 private:
  std::vector<bench::RecordedFrame> frames_;
  double deckSeconds_ = kFirstDeckSeconds;
};

template <typename Body>
void runToEnd(Body&& body) {
  try {
    body();
  } catch (const console::ProgramEnd&) {
  } catch (const console::ScriptExhausted&) {
  }
}

struct Worksheet {
  char letter;
  std::vector<std::string> fields;
};

// A worked example for each of the twelve worksheets.
const std::vector<Worksheet> kWorksheets = {
    {'a', {"1000", "8", "10"}},
    {'b', {"1000", "1", "10", "1"}},
    {'c', {"8"}},
    {'d', {"5", "0"}},
    {'e', {"6", "33"}},
    {'f', {"100000", "12", "360"}},
    {'g', {"1000", "100", "12"}},
    {'h', {"12", "100", "1"}},
    {'i', {"1000", "600", "100"}},
    {'j', {"50", "1000"}},
    {'k', {"1000", "100", "300"}},
    {'l', {"30", "3"}},
};

std::vector<bench::RecordedFrame> financeSession() {
  RecordingDevice device;
  console::Console con(device, {.wrap = console::WrapRule::kAtOnce, .moduleName = "FINANCE"});
  for (const Worksheet& w : kWorksheets) {
    device.typed(std::string(1, w.letter) + "\r");
    for (std::size_t i = 0; i < w.fields.size(); ++i) device.typed((i ? "\r" : "") + w.fields[i]);
    device.typed(Key::scan(console::scan::kF1));
    device.typed(Key::scan(console::scan::kF1 + 2));
  }
  device.typed("\x1b");
  runToEnd([&] { finance::FinanceProgram(con).run(); });
  return device.frames();
}

struct PlannedGame {
  double deckSeconds;
  zorivan_test::Plan plan;
};

// The first deck (and play choice) whose planned game is won.
PlannedGame wonGame() {
  PlannedGame game{kFirstDeckSeconds, {}};
  for (int k = 0; k < 4000; ++k) {
    game.deckSeconds = kFirstDeckSeconds + k * 0.37;
    cardgame::GameState state;
    cardgame::setUpDeck(state);
    cardgame::shuffle(state.deck, game.deckSeconds);
    for (unsigned choice = 0; choice < 3; ++choice) {
      game.plan = zorivan_test::Planner(state.deck, choice).plan();
      if (game.plan.result == zorivan_test::Result::kWin) return game;
    }
  }
  return game;
}

std::vector<bench::RecordedFrame> zorivanSession() {
  RecordingDevice device;
  console::Console con(device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"});
  device.typed("Y\r");  // instructions
  device.typed("Y\r");  // play
  const auto [deckSeconds, plan] = wonGame();
  device.setDeckSeconds(deckSeconds);
  for (const std::string& answer : plan.answers) device.typed(answer + "\r");
  device.typed("N\r");  // no other game
  runToEnd([&] { cardgame::runZorivan(con); });
  std::printf("zorivan: %s game in %zu answers, ",
              plan.result == zorivan_test::Result::kWin ? "a won" : "an unfinished",
              plan.answers.size());
  return device.frames();
}

bool save(const std::string& path, const std::vector<bench::RecordedFrame>& frames) {
  if (bench::writeFrames(path, frames)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: session_record OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const auto finance = financeSession();
  std::printf("finance: %zu frames\n", finance.size());
  const auto zorivan = zorivanSession();
  std::printf("%zu frames\n", zorivan.size());
  return save(dir + "/finance.frames", finance) && save(dir + "/zorivan.frames", zorivan) ? 0 : 1;
}
