#include "line_editor.hpp"

#include <algorithm>

namespace console {
namespace {

bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

// -Wswitch names any key left out.
std::optional<LineEditor::Outcome> LineEditor::apply(EditKey key, std::uint8_t c) {
  switch (key) {
    case EditKey::kBackspace:
      return backspace();
    case EditKey::kDelete:
      return erase();
    case EditKey::kLeft:
      return left();
    case EditKey::kRight:
      return right();
    case EditKey::kWordLeft:
      return wordLeft();
    case EditKey::kWordRight:
      return wordRight();
    case EditKey::kHome:
      return home();
    case EditKey::kEnd:
      return end();
    case EditKey::kEraseToEnd:
      return eraseToEnd();
    case EditKey::kClear:
      return clear();
    case EditKey::kTab:
      return tab();
    case EditKey::kInsert:
      return toggleInsert();
    case EditKey::kType:
      return type(c);
    case EditKey::kEnter:
    case EditKey::kNothing:
    case EditKey::kBreak:
    case EditKey::kLabelLine:
    case EditKey::kIgnore:
    case EditKey::kRefuse:
      break;
  }
  return std::nullopt;
}

// Before the edit position; at the start of the line, at it.
LineEditor::Outcome LineEditor::backspace() {
  if (position_ == 0) return removeAt(0);
  --position_;
  return removeAt(position_);
}

LineEditor::Outcome LineEditor::erase() {
  return removeAt(position_);
}

LineEditor::Outcome LineEditor::removeAt(std::size_t index) {
  if (index >= text_.size()) return Outcome{};
  text_.erase(index, 1);
  return Outcome{false, index};
}

LineEditor::Outcome LineEditor::moveTo(std::size_t position) {
  position_ = position;
  insert_ = false;
  return Outcome{};
}

LineEditor::Outcome LineEditor::left() {
  return moveTo(position_ > 0 ? position_ - 1 : 0);
}

LineEditor::Outcome LineEditor::right() {
  return moveTo(std::min(position_ + 1, text_.size()));
}

// To the start of the word before the edit position, or of the line.
LineEditor::Outcome LineEditor::wordLeft() {
  std::size_t p = position_;
  while (p > 0 && !isWordChar(text_[p - 1])) --p;
  while (p > 0 && isWordChar(text_[p - 1])) --p;
  return moveTo(p);
}

// Past the word at the edit position to the start of the next one, or to
// the end of the line.
LineEditor::Outcome LineEditor::wordRight() {
  std::size_t p = position_;
  while (p < text_.size() && isWordChar(text_[p])) ++p;
  while (p < text_.size() && !isWordChar(text_[p])) ++p;
  return moveTo(p);
}

LineEditor::Outcome LineEditor::home() {
  return moveTo(0);
}
LineEditor::Outcome LineEditor::end() {
  return moveTo(text_.size());
}

LineEditor::Outcome LineEditor::eraseToEnd() {
  insert_ = false;
  if (position_ >= text_.size()) return Outcome{};
  text_.erase(position_);
  return Outcome{false, position_};
}

LineEditor::Outcome LineEditor::clear() {
  const Outcome outcome{false, text_.empty() ? kUnchanged : 0};
  text_.clear();
  position_ = 0;
  insert_ = false;
  return outcome;
}

// Blanks as if typed up to the next tab stop; a blank that would pass the
// longest line is refused and ends the run.
LineEditor::Outcome LineEditor::tab() {
  Outcome total;
  do {
    const Outcome one = type(' ');
    if (one.refused) {
      total.refused = true;
      break;
    }
    total.firstChanged = std::min(total.firstChanged, one.firstChanged);
  } while (position_ % kTabStop != 0);
  return total;
}

LineEditor::Outcome LineEditor::toggleInsert() {
  insert_ = !insert_;
  return Outcome{};
}

LineEditor::Outcome LineEditor::type(std::uint8_t c) {
  const bool grows = insert_ || position_ == text_.size();
  if (grows && text_.size() >= kMaxLength) return Outcome{true, kUnchanged};
  const char glyph = static_cast<char>(c);
  if (!grows)
    text_[position_] = glyph;
  else
    text_.insert(position_, 1, glyph);
  return Outcome{false, position_++};
}

}  // namespace console
