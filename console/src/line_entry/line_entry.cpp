#include <string>

#include "console/console.hpp"
#include "one_item.hpp"
#include "typed_line.hpp"

namespace console {

std::string Console::lineEntry(std::string_view prompt) {
  for (;;) {
    screen_.writeWithoutRoomTest(prompt);
    screen_.writeWithoutRoomTest("? ");
    const std::string line = readTypedLine(*this);
    screen_.endLine();
    if (std::optional<std::string> item = oneItem(line)) return *item;
    screen_.writeText("Redo from start");
    screen_.endLine();
  }
}

}  // namespace console
