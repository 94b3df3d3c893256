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

// Text to number: the value s spells, correctly rounded to a double (blanks,
// tabs and line feeds ignored; letters without case; an optional sign
// first, digits with at most one point, an optional exponent after E or D;
// reads as far as it is a number; no digit reads 0). A size of 2^127 or
// more (so any decimal exponent above 38 of a non-zero number) is Failure 6;
// a non-zero size below 2^-128 reads 0, and so do zero digits whatever
// their exponent.
double textToNumber(std::string_view s);

// Whole-number conversion: nearest, a half away from zero; outside
// -32768..32767 Failure 6.
int wholeNumber(Single x);

}  // namespace console
