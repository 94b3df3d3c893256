#pragma once
// A random player for abuse runs of the card game. It looks at the screen
// when the game wants a key and types what a player might: the plays the
// tableau offers, refills, answers to the questions, mixed with random
// designations and junk. A tidy player's junk never reaches past the end of
// its row and never makes line entry ask again, so the screen keeps its
// layout; a wild player also types bursts of any keys at all.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abuse_device.hpp"
#include "console/screen.hpp"
#include "plays.hpp"
#include "tableau.hpp"
#include "zorivan_harness.hpp"

namespace zorivan_abuse {

using abuse::between;
using abuse::chance;
using abuse::Rng;
using console::Key;
using console::Screen;

enum class Mix { kTidy, kWild };

inline constexpr std::string_view kRankLetters = "A23456789TJQK";
inline constexpr console::Cell kLeftEdge{221, 0x71};
inline constexpr console::Cell kRightEdge{222, 0x71};
inline constexpr console::Cell kCardBlank{' ', 0x71};

// The card a face at `at` shows, when every one of its cells is as drawn:
// the edges, blanks inside, the three marks in one colour on white.
inline std::optional<zorivan_test::FaceSeen> wholeFaceAt(const Screen& s,
                                                         cardgame::CardPosition at) {
  using cardgame::kCardCols;
  using cardgame::kCardRows;
  if (at.row < 1 || at.col < 1 || at.row + kCardRows - 1 > Screen::kRows ||
      at.col + kCardCols - 1 > Screen::kCols)
    return std::nullopt;
  const console::Cell& corner = s.cell(at.row, at.col + 1);
  const zorivan_test::FaceSeen face{static_cast<char>(corner.ch), s.cell(at.row + 2, at.col + 3).ch,
                                    corner.attr & 15};
  const auto mark = static_cast<std::uint8_t>(0x70 | face.colour);
  for (int r = 0; r < kCardRows; ++r) {
    for (int c = 0; c < kCardCols; ++c) {
      console::Cell expected = kCardBlank;
      if (c == 0) expected = kLeftEdge;
      if (c == kCardCols - 1) expected = kRightEdge;
      if ((r == 0 && c == 1) || (r == 4 && c == 5)) expected = {corner.ch, mark};
      if (r == 2 && c == 3) expected = {static_cast<std::uint8_t>(face.suitCode), mark};
      if (s.cell(at.row + r, at.col + c) != expected) return std::nullopt;
    }
  }
  return face;
}

inline int pointsOfRank(char rank) {
  constexpr std::array<int, 13> kPoints = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 25, 35};
  const std::size_t at = kRankLetters.find(rank);
  return at == std::string_view::npos ? 0 : kPoints[at];
}

// What the game asks at the cursor.
enum class Question { kProceed, kReady, kFirst, kOther, kReplay, kAnyKey, kUnknown };

inline Question questionAt(const Screen& s) {
  struct Prompt {
    std::string_view text;
    Question question;
  };
  static constexpr std::array<Prompt, 7> kPrompts = {{
      {"PROCEED  (Y/N)  ?", Question::kProceed},
      {"Are you ready to play (Y/N) ?", Question::kReady},
      {"Play No. First Card  ?", Question::kFirst},
      {"Play No. Second Card ?", Question::kOther},
      {"Play No. Third Card  ?", Question::kOther},
      {"Another game (Y/N) ?", Question::kReplay},
      {"Hit any key to return to system", Question::kAnyKey},
  }};
  const std::string row = s.rowText(s.row());
  for (const Prompt& p : kPrompts) {
    if (row.find(p.text) != std::string::npos) return p.question;
  }
  return Question::kUnknown;
}

class Player {
 public:
  Player(Rng& rng, Mix mix) : rng_(rng), keys_(rng), mix_(mix) {}

  int wins() const { return wins_; }
  int losses() const { return losses_; }

  // Scripts the next few keys for the game showing `s`.
  void script(abuse::AbuseDevice& device, const Screen& s) {
    if (chance(rng_, 0.02)) device.gap(std::chrono::milliseconds(between(rng_, 1, 3000)));
    if (mix_ == Mix::kWild && chance(rng_, 0.25)) return burst(device);
    switch (questionAt(s)) {
      case Question::kProceed:
        return answer(device, chance(rng_, 0.9) ? "Y" : junkOr("N"));
      case Question::kReady:
        return answer(device, chance(rng_, 0.95) ? (chance(rng_, 0.5) ? "Y" : "") : junkOr("N"));
      case Question::kFirst:
        return firstCard(device, s);
      case Question::kOther:
        return answer(device, chance(rng_, 0.7) ? designation() : junkOr(""));
      case Question::kReplay:
        noteResult(s);
        return answer(device, chance(rng_, 0.95) ? (chance(rng_, 0.8) ? "Y" : "y") : junkOr("N"));
      case Question::kAnyKey:
        device.add(keys_.any());
        return;
      case Question::kUnknown:
        return mix_ == Mix::kWild ? burst(device) : void(device.addLine(""));
    }
  }

  // The plays the faces in the slots offer, each as the slots it names.
  static std::vector<std::vector<int>> playsOn(const Screen& s) {
    std::array<int, cardgame::kSlots> points{};
    for (std::size_t slot = 0; slot < points.size(); ++slot) {
      if (auto face = wholeFaceAt(s, cardgame::kSlotPlaces[slot].card))
        points[slot] = pointsOfRank(face->face);
    }
    std::vector<std::vector<int>> plays;
    for (int a = 0; a < cardgame::kSlots; ++a) {
      for (int b = a + 1; b < cardgame::kSlots; ++b) {
        const int pa = points[static_cast<std::size_t>(a)];
        const int pb = points[static_cast<std::size_t>(b)];
        if (pa > 0 && pb > 0 && pa + pb == cardgame::kPairPoints) plays.push_back({a, b});
        for (int c = b + 1; c < cardgame::kSlots; ++c) {
          const int pc = points[static_cast<std::size_t>(c)];
          if (pa > 0 && pb > 0 && pc > 0 && pa + pb + pc == cardgame::kTripletPoints)
            plays.push_back({a, b, c});
        }
      }
    }
    return plays;
  }

 private:
  void firstCard(abuse::AbuseDevice& device, const Screen& s) {
    const std::vector<std::vector<int>> plays = playsOn(s);
    const int roll = between(rng_, 0, 99);
    if (!plays.empty() && roll < 75) return play(device, abuse::pick(rng_, plays));
    if (roll < 85) return answer(device, "");  // refill, even with a play in sight
    if (roll < 93) {
      for (int k = 0; k < cardgame::kAnswers; ++k) answer(device, designation());
      return;
    }
    answer(device, junkOr(""));
  }

  void play(abuse::AbuseDevice& device, const std::vector<int>& slots) {
    for (int slot : slots)
      answer(device, typed(cardgame::kSlotPlaces[static_cast<std::size_t>(slot)].designation));
    if (slots.size() == 2) answer(device, "");
  }

  // A designation as a player might type it: mostly plain, sometimes with
  // blanks around it or in quotes (the same item), sometimes in lower case.
  std::string typed(std::string_view designation) {
    const std::string d(designation);
    switch (between(rng_, 0, 19)) {
      case 0:
        return "  " + d;
      case 1:
        return d + "  ";
      case 2:
        return "\"" + d + "\"";
      case 3:
        return std::string{static_cast<char>(d[0] - 'A' + 'a'), d[1]};
      default:
        return d;
    }
  }

  std::string designation() {
    return typed(cardgame::kSlotPlaces[static_cast<std::size_t>(between(rng_, 0, 8))].designation);
  }

  // Usually `usual`; otherwise an empty marker that answer() turns into junk.
  std::optional<std::string> junkOr(std::string usual) {
    if (chance(rng_, 0.3)) return usual;
    return std::nullopt;
  }

  void answer(abuse::AbuseDevice& device, const std::optional<std::string>& line) {
    if (!line) return junkLine(device);
    device.addLine(*line);
  }

  // A short line of junk: at most six keys that add a character (never a
  // comma, a quote or a tab, which could make the line longer or refused)
  // and a few editing keys that add none; then Enter.
  void junkLine(abuse::AbuseDevice& device) {
    if (mix_ == Mix::kWild) return burst(device);
    static const std::vector<std::uint8_t> kEditing = {2,  5,  6,  7,  8,  10, 11,
                                                       14, 18, 20, 21, 27, 28, 29};
    int adding = between(rng_, 0, 6);
    int editing = between(rng_, 0, 3);
    while (adding + editing > 0) {
      if (editing > 0 && (adding == 0 || chance(rng_, 0.4))) {
        --editing;
        device.add(chance(rng_, 0.5) ? Key::character(abuse::pick(rng_, kEditing))
                                     : Key::scan(abuse::pick(rng_, keys_.deliverable())));
        continue;
      }
      --adding;
      device.add(Key::character(addingCharacter()));
    }
    device.add(Key::character(console::ch::kEnter));
  }

  std::uint8_t addingCharacter() {
    static const std::string_view kShunned =
        "\x02\x03\x05\x06\x07\x08\t\n\x0b\r\x0e\x12\x14\x15\x1b\x1c\x1d,\"";
    for (;;) {
      const auto c = static_cast<std::uint8_t>(between(rng_, 0, 255));
      if (kShunned.find(static_cast<char>(c)) == std::string_view::npos) return c;
    }
  }

  // Any keys at all, now and then Ctrl+C among them.
  void burst(abuse::AbuseDevice& device) {
    const int length = chance(rng_, 0.8) ? between(rng_, 1, 20) : between(rng_, 20, 400);
    for (int i = 0; i < length; ++i) {
      device.add(chance(rng_, 0.002) ? Key::character(console::ch::kCtrlC) : keys_.any());
    }
    if (chance(rng_, 0.5)) device.add(Key::character(console::ch::kEnter));
  }

  void noteResult(const Screen& s) {
    if (s.rowText(6).substr(54, 11) == "YOU ARE THE") ++wins_;
    if (s.rowText(7).substr(54, 10) == "YOU LOOSE!") ++losses_;
  }

  Rng& rng_;
  abuse::KeyMix keys_;
  Mix mix_;
  int wins_ = 0;
  int losses_ = 0;
};

}  // namespace zorivan_abuse
