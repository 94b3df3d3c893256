#pragma once
// Runs the finance program on the test device until the script of keys runs
// out or the program ends, then exposes the screen for checking.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/script_device.hpp"
#include "finance_program.hpp"
#include "screen_text.hpp"

namespace finance_test {

// Keys as a list: plain characters from strings, extended keys by name.
class Keys {
 public:
  Keys() = default;
  Keys(const char* chars) { add(chars); }  // NOLINT: plain text reads naturally
  Keys(std::initializer_list<Keys> parts) {
    for (const Keys& part : parts) keys_.insert(keys_.end(), part.keys_.begin(), part.keys_.end());
  }
  static Keys scan(std::uint8_t code) {
    Keys k;
    k.keys_.push_back(console::Key::scan(code));
    return k;
  }
  Keys& add(std::string_view chars) {
    for (char c : chars) keys_.push_back(console::Key::character(static_cast<std::uint8_t>(c)));
    return *this;
  }
  const std::vector<console::Key>& list() const { return keys_; }

 private:
  std::vector<console::Key> keys_;
};

inline Keys f1() {
  return Keys::scan(console::scan::kF1);
}
inline Keys f2() {
  return Keys::scan(console::scan::kF1 + 1);
}
inline Keys f3() {
  return Keys::scan(console::scan::kF1 + 2);
}
inline Keys ins() {
  return Keys::scan(console::scan::kIns);
}
inline Keys del() {
  return Keys::scan(console::scan::kDel);
}
inline Keys ctrlEnd() {
  return Keys::scan(console::scan::kCtrlEnd);
}

// The field entries of a worksheet, Enter between them, then F1.
inline Keys fieldsThenF1(const std::vector<std::string>& fields) {
  Keys keys;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) keys.add("\r");
    keys.add(fields[i]);
  }
  return {keys, f1()};
}

// The console as the program sets it up, Ctrl+Break during a beep's wait
// included.
inline const console::ConsoleSettings kProgramSettings = {
    .wrap = console::WrapRule::kAtOnce, .moduleName = "FINANCE", .breakDuringSoundWait = true};

template <class Device = console::ScriptDevice>
struct FinanceRun {
  explicit FinanceRun(console::ConsoleSettings settings = {.wrap = console::WrapRule::kAtOnce,
                                                           .moduleName = "FINANCE"})
      : con(device, std::move(settings)) {}

  Device device;
  console::Console con;
  std::optional<int> endStatus;  // set when the program ended by itself

  // Plays `keys` and runs the program until they are used up.
  FinanceRun& run(const Keys& keys) {
    for (const console::Key& key : keys.list()) device.key(key);
    return run();
  }
  // Runs the program on the keys scripted on the device.
  FinanceRun& run() {
    try {
      finance::FinanceProgram(con).run();
    } catch (const console::ProgramEnd& end) {
      endStatus = end.status;
    } catch (const console::ScriptExhausted&) {
    }
    return *this;
  }

  const console::Screen& screen() const { return con.screen(); }
  std::string row(int r, int col = 1) const { return testing_support::rowFrom(screen(), r, col); }
  std::string cells(int r, int col, int count) const {
    return screen().rowText(r).substr(col - 1, count);
  }
  int bells() const { return device.bells(); }
};

inline const std::string kTrapLine1 = "You must have all your .EXE files on the default disk drive";
inline const std::string kTrapLine2 = "Bring all your .EXE files together and try again";

}  // namespace finance_test
