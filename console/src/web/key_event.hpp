#pragma once
// A browser's KeyboardEvent as the PC key it stands for. Keys without a
// character go by the physical key (`code`) and the modifiers, straight to
// PC scan codes; characters go by the text the event types (`key`), in code
// page 437. No escape sequences, so no Esc timeout either.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "keys/key_table.hpp"

namespace console::web {

// The modifiers held with the key.
using tty::Modifiers;

// The PC key of a keydown event, or none where the browser keeps the event:
// its own keys (reload, tabs, fullscreen, paste, Alt, ...), a lone Shift, a
// dead key. Ctrl+C and Ctrl+Break (Ctrl+Pause) are character 3, as the
// terminal takes Ctrl+C. A character outside code page 437 is the key that
// the programs refuse with a beep, as on a terminal.
std::optional<Key> keyOfEvent(std::string_view code, std::string_view key, Modifiers mods);

// Pasted text as the keys that type it: line ends as Enter (CR LF as one),
// a tab as Tab, other characters as keyOfEvent types them.
std::vector<Key> keysOfText(std::string_view utf8);

}  // namespace console::web
