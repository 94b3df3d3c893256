#include "typed_line.hpp"

#include <optional>

#include "console/console.hpp"
#include "line_echo.hpp"
#include "line_editor.hpp"

namespace console {
namespace {

// While the insert flag is on the cursor is a half block.
constexpr CursorShape kInsertShape{7, 13};
constexpr int kBreakStatus = 1;

class TypedLineReader {
 public:
  TypedLineReader(Console& console, Screen& screen)
      : console_(console),
        screen_(screen),
        echo_(screen_, screen_.wrapPending()),
        shape_(screen_.cursorShape()),
        visible_(screen_.cursorVisible()) {}

  std::string read() {
    screen_.moveCursor(std::nullopt, std::nullopt, 1);
    while (handle(console_.waitKey())) {
    }
    echo_.placeCursor(editor_.text().size());
    restoreCursor();
    return editor_.text();
  }

 private:
  // False once Enter ends the reading.
  bool handle(Key key) {
    const EditKey what = editKeyOf(key);
    if (edit(what, key.code)) return true;
    switch (what) {
      case EditKey::kEnter:
        return false;
      case EditKey::kBreak:
        breakOff();
      case EditKey::kLabelLine:
        console_.setLabelLine(!screen_.labelLineOn());
        break;
      case EditKey::kRefuse:
        console_.beep();
        break;
      default:
        break;  // Ctrl+J and the function keys; the edits are done
    }
    return true;
  }

  // False when the key is not an edit of the line.
  bool edit(EditKey what, std::uint8_t c) {
    const std::size_t oldLength = editor_.text().size();
    const std::optional<LineEditor::Outcome> outcome = editor_.apply(what, c);
    if (!outcome) return false;
    echo_.show(editor_.text(), outcome->firstChanged, oldLength);
    echo_.placeCursor(editor_.position());
    showInsertFlag();
    // After the echo: a beep waiting for the last one shows the screen.
    if (outcome->refused) console_.beep();
    return true;
  }

  void showInsertFlag() {
    const CursorShape shape = editor_.insertOn() ? kInsertShape : shape_;
    if (screen_.cursorShape() != shape) {
      screen_.moveCursor(std::nullopt, std::nullopt, std::nullopt, shape.first, shape.last);
    }
  }

  void restoreCursor() {
    screen_.moveCursor(std::nullopt, std::nullopt, visible_ ? 1 : 0, shape_.first, shape_.last);
  }

  [[noreturn]] void breakOff() {
    echo_.placeCursor(editor_.text().size());
    restoreCursor();
    console_.discardTypedAhead();
    console_.writeText("*Break*");
    console_.returnToSystem(kBreakStatus);
  }

  Console& console_;
  Screen& screen_;
  LineEditor editor_;
  LineEcho echo_;
  CursorShape shape_;
  bool visible_;
};

}  // namespace

std::string readTypedLine(Console& console, Screen& screen) {
  return TypedLineReader(console, screen).read();
}

}  // namespace console
