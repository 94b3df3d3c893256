#pragma once
// Natural logarithm and exponential in double-double precision: the slow,
// sure path for the rare results whose rounding to a Single the double
// library functions cannot settle.
#include "numbers/double_double.hpp"

namespace console {

// ln x for a finite x > 0; relative error about 2^-100.
DoubleDouble wideLog(double x);
// e^t for |t| <= 100; relative error about 2^-98.
DoubleDouble wideExp(double t);

}  // namespace console
