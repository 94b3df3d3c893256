// Long random key streams through the finance program, with fixed seeds.
// At every wait the screen model keeps its rules and the program's colours;
// whenever the program polls for a key with no beep playing, it shows its
// cursor either in the menu's choice field or in a field of an intact
// worksheet whose fields hold only what the editor lets in. A run ends by
// the program's end or by the keys running out; a failure escaping the
// error trap, a crash or a broken rule fails the test. Runs start in an
// empty directory, so the menu's exit finds no "VX" and lands in the trap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "abuse_device.hpp"
#include "abuse_user.hpp"
#include "console/console.hpp"
#include "finance_program.hpp"
#include "screen_text.hpp"
#include "worksheet.hpp"

namespace finance_abuse {
namespace {

using abuse::Broken;
using abuse::Wait;

// 7 on 0 for text, 0 on 7 for the bars, 1 on 0 for the fields.
const abuse::Palette kPalette = {0x07, 0x70, 0x01};
constexpr console::Cell kBlank{' ', 0x07};
constexpr std::string_view kKeyBar = "F1=COMPUTE ANSWER  F2=START OVER  ";

void checkFinanceScreen(const Screen& s) {
  abuse::checkScreen(s, kPalette);
  if (s.labelLineOn()) throw Broken{"the label line is on"};
  for (int col = 1; col <= Screen::kCols; ++col) {
    if (s.cell(Screen::kRows, col) != kBlank) throw Broken{"row 25 is written"};
  }
}

bool inField(const finance::Worksheet& w, int row, int col) {
  return std::any_of(w.fields.begin(), w.fields.end(), [&](const finance::Field& f) {
    return f.row == row && col >= f.col && col < f.col + finance::kFieldWidth;
  });
}

// Every text of the page stands where it was drawn, but for field cells.
bool pageIntact(const Screen& s, const finance::Worksheet& w) {
  for (const finance::PageItem& item : w.page) {
    const std::uint8_t attr = item.title ? 0x70 : 0x07;
    for (std::size_t i = 0; i < item.text.size(); ++i) {
      const int col = item.col + static_cast<int>(i);
      if (inField(w, item.row, col)) continue;
      const console::Cell expected{static_cast<std::uint8_t>(item.text[i]), attr};
      if (s.cell(item.row, col) != expected) return false;
    }
  }
  return true;
}

std::optional<int> worksheetShown(const Screen& s) {
  for (int n = 1; n <= finance::kWorksheetCount; ++n) {
    if (pageIntact(s, finance::worksheet(n))) return n;
  }
  return std::nullopt;
}

// A field holds digits, blanks and at most one point and one minus, in the
// field colours.
void checkFields(const Screen& s, const finance::Worksheet& w) {
  for (const finance::Field& f : w.fields) {
    int points = 0;
    int minuses = 0;
    for (int col = f.col; col < f.col + finance::kFieldWidth; ++col) {
      const console::Cell cell = s.cell(f.row, col);
      const bool allowed = std::string_view("0123456789.- ").find(static_cast<char>(cell.ch)) !=
                           std::string_view::npos;
      if (!allowed || cell.attr != 0x01)
        throw Broken{"field cell " + abuse::place(f.row, col) + " holds " +
                     std::to_string(cell.ch)};
      points += cell.ch == '.';
      minuses += cell.ch == '-';
    }
    if (points > 1 || minuses > 1) throw Broken{"a field holds two points or two minuses"};
  }
}

// The field editor waits on an intact worksheet, its cursor in a field.
void checkEditor(const Screen& s) {
  const console::CursorShape shape = s.cursorShape();
  if (shape != console::CursorShape{0, 13} && shape != console::CursorShape{7, 13})
    throw Broken{"cursor neither in the choice field nor an editor's"};
  const std::optional<int> n = worksheetShown(s);
  if (!n) throw Broken{"the field editor waits on no intact worksheet"};
  const finance::Worksheet& w = finance::worksheet(*n);
  if (!inField(w, s.row(), s.col()))
    throw Broken{"the editor's cursor is off the fields at " + abuse::place(s.row(), s.col())};
  checkFields(s, w);
  if (testing_support::rowFrom(s, 23).substr(0, kKeyBar.size()) != kKeyBar)
    throw Broken{"the key bar is gone"};
}

// A program that polls for a key shows its cursor where the key will act.
void checkAtPoll(const Screen& s) {
  if (!s.cursorVisible()) throw Broken{"the program waits for a key with the cursor hidden"};
  if (!atChoiceEntry(s)) checkEditor(s);
}

struct AbuseCase {
  const char* name;
  unsigned seed;
  Mix mix;
  long keys;
};

void PrintTo(const AbuseCase& c, std::ostream* out) {
  *out << c.name << ", seed " << c.seed;
}

struct AbuseRun {
  abuse::AbuseDevice device;
  console::Console con{
      device,
      {.wrap = console::WrapRule::kAtOnce, .moduleName = "FINANCE", .breakDuringSoundWait = true}};

  abuse::ChangeGate gate;

  AbuseRun(long keys, User& user) : device(keys) {
    device.refill = [this, &user] { user.script(device, con.screen()); };
    // A key wait during a beep may be the beep's own: checked as a show.
    device.check = [this](Wait wait) {
      const Wait kind = wait == Wait::kKey && !beeping() ? Wait::kKey : Wait::kShow;
      if (!gate.changed(con.screen(), kind)) return;
      checkFinanceScreen(con.screen());
      if (kind == Wait::kKey) checkAtPoll(con.screen());
    };
  }

  // Outside a beep the program waits only in its key poll; a beep that
  // waited takes the keys typed by its end.
  bool beeping() {
    const auto& sounds = device.sounds();
    return !sounds.empty() && device.now() <= sounds.back().at + console::Console::kBeepLength;
  }

  // Esc ends with status 0 on a cleared screen and the cursor shown in its
  // standard shape; a break during a beep with status 1 after "*Break*".
  std::optional<std::string> endFault(int status) {
    const Screen& s = con.screen();
    if (status == 0) {
      for (int row = 1; row <= Screen::kRows; ++row) {
        if (testing_support::rowFrom(s, row) != "") return "the end left the screen written";
      }
      if (!s.cursorVisible() || s.cursorShape() != Screen::kStandardShape)
        return "the end left the cursor hidden or shaped";
      return std::nullopt;
    }
    if (status == 1 && s.row() > 1 && s.rowText(s.row() - 1).starts_with("*Break* at address "))
      return std::nullopt;
    return "the program ended with status " + std::to_string(status);
  }
};

// Runs in a fresh empty directory, back where it was afterwards.
class Program : public testing::TestWithParam<AbuseCase> {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "finance-abuse-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

TEST_P(Program, KeepsItsRules) {
  const AbuseCase& c = GetParam();
  Rng rng(c.seed);
  User user(rng, c.mix);
  long used = 0;
  for (int run = 0; used < c.keys; ++run) {
    AbuseRun r(c.keys - used, user);
    const std::optional<std::string> fault =
        abuse::runFault([&] { finance::FinanceProgram(r.con).run(); },
                        [&](int status) { return r.endFault(status); });
    used += r.device.generated();
    if (fault) {
      ADD_FAILURE() << "run " << run << ", key " << used << ": " << *fault << "\n"
                    << abuse::screenDump(r.con.screen());
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FinanceAbuse, Program,
                         testing::Values(AbuseCase{"Plausible", 11, Mix::kPlausible, 150000},
                                         AbuseCase{"Wild", 12, Mix::kWild, 150000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace finance_abuse
