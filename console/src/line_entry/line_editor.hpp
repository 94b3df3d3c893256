#pragma once
// The line being typed in line entry: its characters (at most 255), the edit
// position (0 = before the first) and the insert flag. Pure: the screen echo
// follows it from what each edit reports.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "edit_key.hpp"

namespace console {

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  static constexpr std::size_t kTabStop = 8;
  static constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

  struct Outcome {
    bool refused = false;                   // the edit was refused: beep
    std::size_t firstChanged = kUnchanged;  // the first index whose character changed
  };

  // Applies one key; `c` is the character for kType. Nothing for the keys
  // that end or steer the reading (Enter, Break, ...), which are not edits.
  std::optional<Outcome> apply(EditKey key, std::uint8_t c = 0);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insertOn() const { return insert_; }

 private:
  Outcome backspace();
  Outcome erase();
  Outcome left();
  Outcome right();
  Outcome wordLeft();
  Outcome wordRight();
  Outcome home();
  Outcome end();
  Outcome eraseToEnd();
  Outcome clear();
  Outcome tab();
  Outcome toggleInsert();
  Outcome type(std::uint8_t c);
  Outcome moveTo(std::size_t position);
  Outcome removeAt(std::size_t index);

  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace console
