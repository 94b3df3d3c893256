#pragma once
// Abuse runs: a program driven by long random key streams on the test
// device. The device asks a generator for more keys whenever the program
// wants one and none is scripted, up to a budget, and calls the test's
// checks every time the program waits (shows the screen or reads a key).
// A broken rule is thrown as Broken and ends the run.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.hpp"
#include "console/screen.hpp"
#include "console/script_device.hpp"
#include "keys/key_table.hpp"

namespace abuse {

using Rng = std::mt19937;

// A rule the program broke; it ends the run and fails the test.
struct Broken {
  std::string what;
};

inline bool chance(Rng& rng, double p) {
  return std::bernoulli_distribution(p)(rng);
}
inline int between(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}
template <typename T>
const T& pick(Rng& rng, const std::vector<T>& from) {
  return from[static_cast<std::size_t>(between(rng, 0, static_cast<int>(from.size()) - 1))];
}

// Random keys of every kind: every character code (Ctrl+C only on request,
// since it ends the programs' line entry), every extended key the terminal
// decoder can deliver, and now and then a scan code no terminal sends.
class KeyMix {
 public:
  explicit KeyMix(Rng& rng) : rng_(rng) {
    for (int code = 0; code <= 255; ++code) {
      if (console::tty::isDeliverableScanCode(static_cast<std::uint8_t>(code)))
        deliverable_.push_back(static_cast<std::uint8_t>(code));
    }
  }

  console::Key any() {
    const int kind = between(rng_, 0, 99);
    if (kind < 55) return character();
    if (kind < 92) return console::Key::scan(pick(rng_, deliverable_));
    if (kind < 96) return console::Key::scan(static_cast<std::uint8_t>(between(rng_, 0, 255)));
    return console::Key::character(static_cast<std::uint8_t>(pick(rng_, kFrequent)));
  }

  // Any character code but Ctrl+C.
  console::Key character() {
    int code = between(rng_, 0, 254);
    if (code >= console::ch::kCtrlC) ++code;
    return console::Key::character(static_cast<std::uint8_t>(code));
  }

  const std::vector<std::uint8_t>& deliverable() const { return deliverable_; }

 private:
  inline static const std::vector<int> kFrequent = {console::ch::kEnter, console::ch::kEsc,
                                                    console::ch::kBackspace, console::ch::kTab};
  Rng& rng_;
  std::vector<std::uint8_t> deliverable_;
};

// How the program waits: showing the screen (a pause, a tone, a poll that
// found nothing), or asking for a key.
enum class Wait { kShow, kKey };

// Tells whether the screen changed since it was last checked at this kind
// of wait, so that many waits on one screen cost one check.
class ChangeGate {
 public:
  bool changed(const console::Screen& s, Wait wait) {
    std::uint64_t& last = last_[static_cast<std::size_t>(wait)];
    if (last == s.version()) return false;
    last = s.version();
    return true;
  }

 private:
  std::array<std::uint64_t, 2> last_{~std::uint64_t{0}, ~std::uint64_t{0}};
};

// The device of an abuse run.
class AbuseDevice : public console::ScriptDevice {
 public:
  // A program that keeps the device busy this often in a row without taking
  // a key is spinning.
  static constexpr int kSpinLimit = 100000;

  explicit AbuseDevice(long keyBudget) : budget_(keyBudget) {}

  // Called at every wait; throws Broken.
  std::function<void(Wait)> check;
  // Called when the program waits for a key and none is scripted (a look
  // without waiting finds nothing, as at a real keyboard between keys).
  std::function<void()> refill;

  AbuseDevice& add(console::Key k) {
    ++generated_;
    key(k);
    return *this;
  }
  AbuseDevice& addText(std::string_view text) {
    for (char c : text) add(console::Key::character(static_cast<std::uint8_t>(c)));
    return *this;
  }
  AbuseDevice& addLine(std::string_view text) {
    return addText(text).add(console::Key::character(console::ch::kEnter));
  }
  long generated() const { return generated_; }

  void present(const console::Screen& screen) override {
    ScriptDevice::present(screen);
    busy();
    if (check) check(Wait::kShow);
  }

  std::optional<console::Key> readKey(console::Duration timeout) override {
    if (check) check(Wait::kKey);
    if (scriptDone() && generated_ < budget_ && refill && timeout > console::Duration::zero())
      refill();
    std::optional<console::Key> key = ScriptDevice::readKey(timeout);
    if (key) {
      busy_ = 0;
    } else {
      busy();
    }
    return key;
  }

 private:
  void busy() {
    if (++busy_ > kSpinLimit) throw Broken{"the program keeps waiting without taking a key"};
  }

  long budget_;
  long generated_ = 0;
  int busy_ = 0;
};

// The attributes a program may leave in cells.
class Palette {
 public:
  Palette(std::initializer_list<std::uint8_t> attributes) {
    for (std::uint8_t a : attributes) {
      allowed_[a] = true;
      reversed_[((a & 7) << 4) | ((a >> 4) & 7)] = true;
    }
  }
  bool allows(std::uint8_t attr) const { return allowed_[attr]; }
  // An allowed attribute's colours swapped, bright and blink lost, as the
  // function-key label line shows its texts.
  bool allowsReversed(std::uint8_t attr) const { return reversed_[attr]; }

 private:
  std::array<bool, 256> allowed_{};
  std::array<bool, 256> reversed_{};
};

// Built by appending: g++ 12 warns falsely (-Wrestrict) on a chain of +.
inline std::string place(int row, int col) {
  std::string text = "(";
  text.append(std::to_string(row)).append(",").append(std::to_string(col)).append(")");
  return text;
}

// The rules the screen model keeps whatever a program does: the cursor on
// the screen, colours and cursor shape in range, a waiting wrap only in
// column 80 under its rule, and every cell's attribute one the program
// uses (on row 25 also swapped, for the label line).
inline void checkScreen(const console::Screen& s, const Palette& palette) {
  using console::Screen;
  if (s.row() < 1 || s.row() > Screen::kRows || s.col() < 1 || s.col() > Screen::kCols)
    throw Broken{"cursor off the screen at " + place(s.row(), s.col())};
  if (s.foreground() < 0 || s.foreground() > 31 || s.background() < 0 || s.background() > 15)
    throw Broken{"colours out of range"};
  const console::CursorShape shape = s.cursorShape();
  if (shape.first < 0 || shape.first > 31 || shape.last < 0 || shape.last > 31)
    throw Broken{"cursor shape out of range"};
  if (s.wrapPending() &&
      (s.wrapRule() != console::WrapRule::kOnNextChar || s.col() != Screen::kCols))
    throw Broken{"a wrap waits outside column 80"};
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const std::uint8_t attr = s.cell(row, col).attr;
      if (palette.allows(attr) || (row == Screen::kRows && palette.allowsReversed(attr))) continue;
      throw Broken{"attribute " + std::to_string(attr) + " at " + place(row, col)};
    }
  }
}

// Runs a program to its end and tells what went wrong, or nothing when the
// run ended as runs may: the keys ran out, or the program ended in a way
// `endFault` accepts (it gets the status and tells what is wrong).
template <typename Body, typename EndFault>
std::optional<std::string> runFault(Body&& body, EndFault&& endFault) {
  try {
    body();
    return "the program returned";
  } catch (const console::ScriptExhausted&) {
    return std::nullopt;
  } catch (const console::ProgramEnd& end) {
    return endFault(end.status);
  } catch (const console::Failure& failure) {
    return "failure " + failure.text() + " at " + failure.address();
  } catch (const Broken& broken) {
    return broken.what;
  }
}

// The screen as text, for a failure message; codes outside printable ASCII as '.'.
inline std::string screenDump(const console::Screen& s) {
  std::string out;
  for (int row = 1; row <= console::Screen::kRows; ++row) {
    std::string text = s.rowText(row);
    for (char& c : text) {
      if (c < 32 || c > 126) c = '.';
    }
    out += text;
    out += '\n';
  }
  out += "cursor " + place(s.row(), s.col());
  return out;
}

}  // namespace abuse
