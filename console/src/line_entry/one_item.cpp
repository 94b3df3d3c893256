/*
 * Picks the single item out of a typed line, or no value when the line holds more than one; a line
 * of nothing but blanks, tabs and line feeds gives an empty item.
 */
#include "one_item.hpp"

namespace console {
namespace {

constexpr char kQuote = '"';

bool onlyBlanks(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<std::string> quotedItem(std::string_view rest) {
  const std::size_t close = rest.find(kQuote);
  // A quote that is never closed makes the rest of the line the item, trailing blanks included.
  if (close == std::string_view::npos) return std::string(rest);
  // For example `"ab"  ` gives ab, while `"ab"c` is refused.
  if (!onlyBlanks(rest.substr(close + 1))) return std::nullopt;
  return std::string(rest.substr(0, close));
}

std::optional<std::string> plainItem(std::string_view rest) {
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  // Only blanks are trimmed here, not tabs; a rest of nothing but blanks gives an empty item.
  const std::size_t last = rest.find_last_not_of(' ');
  return std::string(rest.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace

std::optional<std::string> oneItem(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return std::string();
  if (line[first] == kQuote) return quotedItem(line.substr(first + 1));
  return plainItem(line.substr(first));
}

}  // namespace console
