#include "field_editor.hpp"

#include <cstdint>

#include "console/colour.hpp"
#include "console/key.hpp"

namespace finance {
namespace {

constexpr int kFieldForeground = console::colour::kBlue;
constexpr int kOverwriteShapeFirst = 0;
constexpr int kInsertShapeFirst = 7;
constexpr int kShapeLast = 13;

// How a key is compared with a row of the key table: the whole key is that
// one character; its first character is a digit; its last character (the
// scan code of an extended key, else the character itself) is the code.
enum class KeyTest { kWhole, kFirstDigit, kLast };

bool matches(KeyTest test, std::uint8_t code, std::string_view key) {
  const auto first = static_cast<std::uint8_t>(key.front());
  const auto last = static_cast<std::uint8_t>(key.back());
  switch (test) {
    case KeyTest::kWhole:
      return key.size() == 1 && first == code;
    case KeyTest::kFirstDigit:
      return first >= '0' && first <= '9';
    case KeyTest::kLast:
      return last == code;
  }
  return false;
}

}  // namespace

FieldEditor::Action FieldEditor::actionFor(std::string_view key) {
  namespace ch = console::ch;
  namespace scan = console::scan;
  struct KeyRule {
    KeyTest test;
    std::uint8_t code;
    Action action;
  };
  // Tested in this order; the first match decides. The last-character rows
  // also take the plain characters ";", "<", "=", "S", "R" and "u".
  static constexpr KeyRule kRules[] = {
      {KeyTest::kWhole, ch::kEsc, &FieldEditor::leave<EditorExit::kEnd>},
      {KeyTest::kWhole, ch::kEnter, &FieldEditor::nextField},
      {KeyTest::kWhole, ch::kBackspace, &FieldEditor::cursorLeft},
      {KeyTest::kWhole, ' ', &FieldEditor::cursorRight},
      {KeyTest::kWhole, '.', &FieldEditor::typeOnce},
      {KeyTest::kWhole, '-', &FieldEditor::typeOnce},
      {KeyTest::kFirstDigit, 0, &FieldEditor::typeChar},
      {KeyTest::kLast, scan::kF1, &FieldEditor::leave<EditorExit::kCompute>},
      {KeyTest::kLast, scan::kF2, &FieldEditor::leave<EditorExit::kStartOver>},
      {KeyTest::kLast, scan::kF3, &FieldEditor::leave<EditorExit::kMenu>},
      {KeyTest::kLast, scan::kDel, &FieldEditor::deleteAtCursor},
      {KeyTest::kLast, scan::kIns, &FieldEditor::switchInsert},
      {KeyTest::kLast, scan::kCtrlEnd, &FieldEditor::eraseToEnd},
  };
  if (key.empty()) return &FieldEditor::leave<EditorExit::kNone>;
  for (const KeyRule& rule : kRules) {
    if (matches(rule.test, rule.code, key)) return rule.action;
  }
  return &FieldEditor::refuse;
}

void FieldEditor::reset(std::span<const Field> fields) {
  fields_ = fields;
  texts_.fill(std::string(kFieldWidth, ' '));
  insert_ = false;
}

void FieldEditor::start() {
  current_ = 0;
  position_ = 1;
  con_.moveCursor(row(), column(), 1, kOverwriteShapeFirst, kShapeLast);
}

EditorExit FieldEditor::handle(std::string_view key) {
  return (this->*actionFor(key))(key.empty() ? '\0' : key.front());
}

EditorExit FieldEditor::nextField(char) {
  current_ = (current_ + 1) % static_cast<int>(fields_.size());
  position_ = 1;
  con_.moveCursor(row(), column());
  return EditorExit::kNone;
}

// Backspace and Space only move the cursor, round from one end to the other.
EditorExit FieldEditor::cursorLeft(char) {
  position_ = position_ == 1 ? kFieldWidth : position_ - 1;
  con_.moveCursor(row(), column());
  return EditorExit::kNone;
}

EditorExit FieldEditor::cursorRight(char) {
  position_ = position_ == kFieldWidth ? 1 : position_ + 1;
  con_.moveCursor(row(), column());
  return EditorExit::kNone;
}

// "." and "-" may stand once in a field.
EditorExit FieldEditor::typeOnce(char key) {
  if (current().find(key) != std::string::npos) return refuse(key);
  return typeChar(key);
}

EditorExit FieldEditor::typeChar(char key) {
  if (!insert_) {
    typeOverwrite(key);
  } else if (current().back() != ' ') {
    return refuse(key);  // inserting would push a character out of the field
  } else {
    typeInsert(key);
  }
  return EditorExit::kNone;
}

// Typing past the end of the field goes on at its first character.
void FieldEditor::typeOverwrite(char key) {
  paint(std::string_view(&key, 1));
  current()[position_ - 1] = key;
  position_ = position_ == kFieldWidth ? 1 : position_ + 1;
  showCursor();
}

// The rest of the field moves one place right and its last blank drops out;
// the cursor stays on the inserted character.
void FieldEditor::typeInsert(char key) {
  std::string& text = current();
  const std::string rest = text.substr(position_ - 1, kFieldWidth - position_);
  paint(key + rest);
  text = text.substr(0, position_ - 1) + key + rest;
  showCursor();
}

EditorExit FieldEditor::deleteAtCursor(char) {
  std::string& text = current();
  const std::string after = text.substr(position_) + ' ';
  paint(after);
  text = text.substr(0, position_ - 1) + after;
  showCursor();
  return EditorExit::kNone;
}

EditorExit FieldEditor::eraseToEnd(char) {
  const std::string blanks(kFieldWidth + 1 - position_, ' ');
  paint(blanks);
  current().replace(position_ - 1, blanks.size(), blanks);
  showCursor();
  return EditorExit::kNone;
}

EditorExit FieldEditor::switchInsert(char) {
  insert_ = !insert_;
  con_.moveCursor(row(), column(), 1, insert_ ? kInsertShapeFirst : kOverwriteShapeFirst,
                  kShapeLast);
  return EditorExit::kNone;
}

EditorExit FieldEditor::refuse(char) {
  con_.beep();
  return EditorExit::kNone;
}

void FieldEditor::paint(std::string_view s) {
  con_.setColours(kFieldForeground, console::colour::kBlack);
  con_.moveCursor(row(), column(), 0);
  con_.writeText(s);
}

void FieldEditor::showCursor() {
  con_.moveCursor(row(), column(), 1);
  con_.setColours(console::colour::kWhite, console::colour::kBlack);
}

}  // namespace finance
