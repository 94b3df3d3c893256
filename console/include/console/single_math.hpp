#pragma once
// The finance program's functions of Singles.
#include "console/single.hpp"

namespace console {

// x to the power y, by the rules of the finance worksheets: y = 0 gives 1;
// x = 0 gives 0 for y > 0 and Failure 11 for y < 0; a fractional part of y
// goes through exp(f * ln x) (Failure 5 for a negative x); the whole part
// by repeated squaring with every product rounded.
Single power(Single x, Single y);
// Natural logarithm and exponential, correctly rounded to a Single.
// naturalLog of x <= 0 is Failure 5; exponential past the range Failure 6.
Single naturalLog(Single x);
Single exponential(Single x);

// A field read as a percentage: the text's double value times the double
// value of the Single nearest 0.01, then one rounding to a Single.
Single percentReading(double fieldValue);

}  // namespace console
