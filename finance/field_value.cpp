/*
 * Turns a field's text into the Single a computation reads, sending percentage fields through
 * percentReading first.
 */
#include "field_value.hpp"

#include "console/number_text.hpp"
#include "console/single_math.hpp"

namespace finance {

console::Single fieldValue(std::string_view text, bool percent) {
  const double value = console::textToNumber(text);
  return percent ? console::percentReading(value) : console::Single::fromDouble(value);
}

}  // namespace finance
