#pragma once
// Running the card game on the test device, and reading its screen back.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/script_device.hpp"
#include "tableau.hpp"

namespace zorivan_test {

inline constexpr double kSeed = 43200.25;  // seconds since midnight the test clock starts at

// The test device, also counting the refusal messages it was shown: each
// one is shown once, by the pause that holds it on the screen.
class RecordingDevice : public console::ScriptDevice {
 public:
  void present(const console::Screen& screen) override {
    ScriptDevice::present(screen);
    if (screen.rowText(8).substr(54, 12) == "WRONG VALUES" &&
        screen.rowText(9).substr(55, 10) == "TRY AGAIN!")
      ++refusalsShown_;
  }
  int refusalsShown() const { return refusalsShown_; }

 private:
  int refusalsShown_ = 0;
};

// A console as the program builds it, on a scripted device.
struct Rig {
  RecordingDevice device;
  console::Console con{device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"}};

  explicit Rig(double seconds = kSeed) { device.setSecondsSinceMidnight(seconds); }
  const console::Screen& screen() const { return con.screen(); }
};

// How a run ended.
enum class Ending { kReturned, kProgramEnd, kScriptExhausted };

struct Outcome {
  Ending ending;
  int status = -1;
};

template <typename Body>
Outcome runUntilDone(Body&& body) {
  try {
    body();
    return {Ending::kReturned};
  } catch (const console::ProgramEnd& end) {
    return {Ending::kProgramEnd, end.status};
  } catch (const console::ScriptExhausted&) {
    return {Ending::kScriptExhausted};
  }
}

// The text of `width` cells from row, col.
inline std::string textAt(const console::Screen& screen, int row, int col, int width) {
  return screen.rowText(row).substr(static_cast<std::size_t>(col - 1),
                                    static_cast<std::size_t>(width));
}

inline bool screenIsBlank(const console::Screen& screen) {
  for (int row = 1; row <= console::Screen::kRows; ++row) {
    if (screen.rowText(row) != std::string(console::Screen::kCols, ' ')) return false;
  }
  return true;
}

// What a card face at `at` shows: corner letter, suit code, colour of its
// marks; nothing when the cells are not a card face.
struct FaceSeen {
  char face;
  int suitCode;
  int colour;
  friend bool operator==(const FaceSeen&, const FaceSeen&) = default;
};

inline std::optional<FaceSeen> faceAt(const console::Screen& screen, cardgame::CardPosition at) {
  const auto& corner = screen.cell(at.row, at.col + 1);
  const auto& suit = screen.cell(at.row + 2, at.col + 3);
  const auto& edge = screen.cell(at.row, at.col);
  if (edge.ch != 221 || edge.attr != 0x71) return std::nullopt;
  return FaceSeen{static_cast<char>(corner.ch), suit.ch, corner.attr & 15};
}

inline FaceSeen faceOf(std::string_view descriptor) {
  return {descriptor[2], descriptor[3] - '0', descriptor[4] - '0'};
}

}  // namespace zorivan_test
