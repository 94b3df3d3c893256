#pragma once
// The device of a web page: frames go to the page's canvas, keys come from
// its KeyboardEvents, tones from Web Audio. Waits yield to the page.
#include <array>
#include <cstdint>

#include "console/device.hpp"
#include "console/screen.hpp"
#include "web/browser/page_bridge.hpp"

namespace console::web {

class BrowserDevice final : public Device {
 public:
  BrowserDevice();

  void present(const Screen& screen) override;
  std::optional<Key> readKey(Duration timeout) override;
  Duration idlePollWait() const override;
  void discardTypedAhead() override;
  void bell(double hertz, Duration length) override;
  void tone(double hertz, Duration length) override;
  Duration now() override;
  double secondsSinceMidnight() override;
  void sleepUntil(Duration until) override;

 private:
  std::optional<Key> takeKey();

  std::array<std::uint8_t, kCellBytes> cells_{};  // code, attribute per cell
  const Screen* lastScreen_ = nullptr;
  std::uint64_t lastVersion_ = 0;
  double start_;  // page clock at start, milliseconds
};

}  // namespace console::web
