#pragma once
// The terminal's current colours and the SGR sequence that changes them.
#include <cstdint>
#include <optional>
#include <string>

#include "console/colour.hpp"
#include "console/screen.hpp"

namespace console::tty {

struct Pen {
  int fg = colour::kWhite;  // PC colour 0-15
  int bg = colour::kBlack;  // PC colour 0-7
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

inline Pen penOf(std::uint8_t attribute) {
  return Pen{attribute & attr::kForeground,
             (attribute >> attr::kBackgroundShift) & attr::kBackground,
             (attribute & attr::kBlink) != 0};
}

// Appends the SGR that takes the terminal from `from` (unknown: reset
// first) to `to`, naming only what changes; both colours are always set
// explicitly, never left to the terminal's defaults. Nothing if equal.
void appendSgr(std::string& out, const std::optional<Pen>& from, const Pen& to, bool trueColour);

}  // namespace console::tty
