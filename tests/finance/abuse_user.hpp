#pragma once
// A random user for abuse runs of the finance program. It looks at the
// screen when the program wants keys and types what a user might: menu
// letters, numbers into the fields, F1, F2, F3, editing keys, now and then
// Esc or the menu's exit, mixed with junk. A wild user also types bursts of
// any keys at all, Ctrl+C among them.
#include <chrono>
#include <string>
#include <vector>

#include "abuse_device.hpp"
#include "console/key.hpp"
#include "console/screen.hpp"
#include "menu_screen.hpp"

namespace finance_abuse {

using abuse::between;
using abuse::chance;
using abuse::Rng;
using console::Key;
using console::Screen;

enum class Mix { kPlausible, kWild };

// The choice entry waits with its thin cursor in the choice field.
inline bool atChoiceEntry(const Screen& s) {
  return s.row() == finance::kChoiceRow && s.col() == finance::kChoiceCol &&
         s.cursorShape() == console::CursorShape{13, 13};
}

class User {
 public:
  User(Rng& rng, Mix mix) : rng_(rng), keys_(rng), mix_(mix) {}

  // Scripts the next few keys for the program showing `s`. Most often the
  // user first waits a moment, so that a beep has ended before the next
  // keys come; otherwise they arrive while it plays.
  void script(abuse::AbuseDevice& device, const Screen& s) {
    if (chance(rng_, 0.9)) device.gap(std::chrono::milliseconds(between(rng_, 250, 3000)));
    if (mix_ == Mix::kWild && chance(rng_, 0.35)) return burst(device);
    if (atChoiceEntry(s)) return choose(device);
    fillIn(device);
  }

 private:
  void choose(abuse::AbuseDevice& device) {
    const int roll = between(rng_, 0, 99);
    if (roll < 80) {
      const char letter = static_cast<char>('A' + between(rng_, 0, 11));
      device.addText(std::string(1, chance(rng_, 0.5) ? letter : letter - 'A' + 'a'));
      device.add(enter());
    } else if (roll < 83) {
      device.addText(chance(rng_, 0.5) ? "M" : "m").add(enter());
    } else if (roll < 85) {
      device.add(Key::character(console::ch::kEsc));
    } else if (roll < 89) {
      device.add(enter());
    } else {
      junk(device);
    }
  }

  void fillIn(abuse::AbuseDevice& device) {
    const int roll = between(rng_, 0, 99);
    if (roll < 70) {
      const int fields = between(rng_, 1, 4);
      for (int i = 0; i < fields; ++i) {
        if (i > 0) device.add(enter());
        device.addText(number());
      }
      device.add(Key::scan(console::scan::kF1));
    } else if (roll < 76) {
      device.add(Key::scan(console::scan::kF1 + 1));
    } else if (roll < 81) {
      device.add(Key::scan(console::scan::kF1 + 2));
    } else if (roll < 82) {
      device.add(Key::character(console::ch::kEsc));
    } else if (roll < 94) {
      editing(device);
    } else {
      junk(device);
    }
  }

  // A number as typed into a field: plain, with a point, negative, zero,
  // too large to count with, very small, or one the editor must refuse part of.
  std::string number() {
    static const std::vector<std::string> kShapes = {
        "0",         "1",     "100", "12.5", "-3", "8",   "9999999999", ".0",         "0.00001",
        "-99999999", "1.2.3", "--5", "360",  "30", "1E9", "-",          "3.402823E38"};
    if (chance(rng_, 0.3)) return abuse::pick(rng_, kShapes);
    std::string digits;
    const int length = between(rng_, 1, 11);
    for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + between(rng_, 0, 9));
    if (chance(rng_, 0.3))
      digits.insert(static_cast<std::size_t>(between(rng_, 0, length)), 1, '.');
    if (chance(rng_, 0.15)) digits.insert(0, 1, '-');
    return digits;
  }

  // The field editor's own keys in any order, digits among them.
  void editing(abuse::AbuseDevice& device) {
    static const std::vector<Key> kEditing = {Key::scan(console::scan::kIns),
                                              Key::scan(console::scan::kDel),
                                              Key::scan(console::scan::kCtrlEnd),
                                              Key::character(console::ch::kBackspace),
                                              Key::character(' '),
                                              Key::character('.'),
                                              Key::character('-'),
                                              Key::character('7'),
                                              Key::character(console::ch::kEnter)};
    const int length = between(rng_, 1, 30);
    for (int i = 0; i < length; ++i) device.add(abuse::pick(rng_, kEditing));
  }

  void junk(abuse::AbuseDevice& device) {
    const int length = between(rng_, 1, 12);
    for (int i = 0; i < length; ++i) device.add(keys_.any());
  }

  // Any keys at all, now and then Ctrl+C among them; most Esc keys are
  // left out, so that a burst seldom ends the program.
  void burst(abuse::AbuseDevice& device) {
    const int length = chance(rng_, 0.8) ? between(rng_, 1, 20) : between(rng_, 20, 400);
    for (int i = 0; i < length; ++i) {
      const Key key = chance(rng_, 0.002) ? Key::character(console::ch::kCtrlC) : keys_.any();
      if (key == Key::character(console::ch::kEsc) && chance(rng_, 0.9)) continue;
      device.add(key);
    }
  }

  static Key enter() { return Key::character(console::ch::kEnter); }

  Rng& rng_;
  abuse::KeyMix keys_;
  Mix mix_;
};

}  // namespace finance_abuse
