#pragma once
// The field editor: up to four input fields of ten characters, typed into
// key by key in overwrite or insert mode.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "worksheet.hpp"

namespace finance {

// The keys that leave editing, for the worksheet frame to carry out.
enum class EditorExit { kNone, kEnd, kCompute, kStartOver, kMenu };

class FieldEditor {
 public:
  explicit FieldEditor(console::Console& con) : con_(con) {}

  // A worksheet drawn afresh: its fields, every text blank, insert mode off.
  void reset(std::span<const Field> fields);
  // Field 1, position 1, the full-block cursor; texts and insert mode kept.
  void start();
  // Carries out an editing key (a refused one beeps) and returns kNone, or
  // returns the key that leaves editing without acting on it.
  EditorExit handle(std::string_view key);

  // The text of field slot 1 to 4, always ten characters.
  const std::string& text(int field) const { return texts_[field - 1]; }
  bool insertMode() const { return insert_; }

 private:
  using Action = EditorExit (FieldEditor::*)(char key);
  // The action for a key: the first row of the key table that matches.
  static Action actionFor(std::string_view key);

  EditorExit nextField(char);
  EditorExit cursorLeft(char);
  EditorExit cursorRight(char);
  EditorExit typeOnce(char key);
  EditorExit typeChar(char key);
  EditorExit deleteAtCursor(char);
  EditorExit eraseToEnd(char);
  EditorExit switchInsert(char);
  EditorExit refuse(char);
  template <EditorExit exit>
  EditorExit leave(char) {
    return exit;
  }

  void typeOverwrite(char key);
  void typeInsert(char key);
  // Writes `s` in field colours from the current position, cursor hidden.
  void paint(std::string_view s);
  // Shows the cursor on the current position; ordinary colours again.
  void showCursor();
  int row() const { return fields_[current_].row; }
  int column() const { return fields_[current_].col + position_ - 1; }
  std::string& current() { return texts_[current_]; }

  console::Console& con_;
  std::span<const Field> fields_;
  std::array<std::string, kMaxFields> texts_{};
  int current_ = 0;   // index of the current field
  int position_ = 1;  // 1 to kFieldWidth
  bool insert_ = false;
};

}  // namespace finance
