#pragma once
// Natural logarithm and exponential in 113-bit quad precision: the slow,
// sure path for the rare results whose rounding to a Single the long double
// library functions cannot settle.
namespace console {

__extension__ typedef __float128 Quad;

// ln x for a finite x > 0; relative error about 2^-105.
Quad quadLog(double x);
// e^t for |t| <= 100; relative error about 2^-100.
Quad quadExp(double t);

}  // namespace console
