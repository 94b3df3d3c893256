#pragma once
// How long the game holds still, in real time, chosen for a person.
#include <chrono>

#include "console/device.hpp"

namespace cardgame {

using namespace std::chrono_literals;

// After each of the banner's three drawings: 27 of them go by while the
// tableau is dealt, so the deal takes about two seconds.
inline constexpr console::Duration kBannerFlash = 75ms;

// Long enough to read "WRONG VALUES" / "TRY AGAIN!" before they are cleared.
inline constexpr console::Duration kRefusedPlayMessage = 1500ms;

}  // namespace cardgame
