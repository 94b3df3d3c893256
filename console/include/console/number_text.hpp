#pragma once
// Number text and numeric entry.
#include <string>
#include <string_view>

#include "console/single.hpp"

namespace console {

// The number text of x: the sign position and at most 7 significant digits,
// in fixed or exponent form (" 1800", "-.5", " 1.234568E+07").
std::string numberText(Single x);
// The same for an IEEE single (the card game's numbers).
std::string numberText(float x);

// Text to number: the value s spells, at double precision (blanks, tabs and
// line feeds ignored; reads as far as it is a number; no number reads 0).
// A decimal exponent above 38 or a size past the largest Single is Failure 6.
double textToNumber(std::string_view s);

// Whole-number conversion: nearest, a half away from zero; outside
// -32768..32767 Failure 6.
int wholeNumber(Single x);

}  // namespace console
