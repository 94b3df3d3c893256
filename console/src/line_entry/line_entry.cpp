/*
 * Prompts with the text and "? ", reads one edited line, and repeats the prompt after "Redo from
 * start" until oneItem accepts the line, returning that item.
 */
#include <string>

#include "console/console.hpp"
#include "one_item.hpp"
#include "screen_access.hpp"
#include "typed_line.hpp"

namespace console {

std::string Console::lineEntry(std::string_view prompt) {
  for (;;) {
    const ScreenAccess access(screen_);
    access.writeWithoutRoomTest(prompt);
    access.writeWithoutRoomTest("? ");
    soundBells();
    const std::string line = readTypedLine(*this, screen_);
    screen_.endLine();
    if (std::optional<std::string> item = oneItem(line)) return *item;
    screen_.writeText("Redo from start");
    screen_.endLine();
  }
}

}  // namespace console
