#pragma once
// The one item of a typed line: what line entry returns.
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Blanks, tabs and line feeds at the start are skipped. A quoted item runs
// to the next double quote (or the end) and only blanks may follow it;
// otherwise the item runs to the first comma or the end, its trailing blanks
// removed. Empty when the line holds anything more than one item (a comma,
// or text after a closing quote): the line is refused.
std::optional<std::string> oneItem(std::string_view line);

}  // namespace console
