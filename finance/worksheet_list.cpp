/*
 * Turns a one-based worksheet number into a reference to its constant worksheet; a number outside
 * 1 to kWorksheetCount raises illegalFunctionCall instead.
 */
#include "worksheet_list.hpp"

#include <array>

#include "console/failure.hpp"

namespace finance {

const Worksheet& worksheet(int number) {
  static const std::array<const Worksheet*, kWorksheetCount> kAll = {
      &kSimpleInterest,    &kCompoundInterest, &kYearsToDouble,    &kInflationReturn,
      &kTaxableReturn,     &kMortgagePayment,  &kLoanInterestRate, &kPayoffBalance,
      &kGrossProfitMargin, &kNetProfitMargin,  &kEarningsPerShare, &kPriceEarningsRatio,
  };
  if (number < 1 || number > kWorksheetCount) throw console::illegalFunctionCall();
  // Number 1 reads slot 0, kSimpleInterest.
  return *kAll[number - 1];
}

}  // namespace finance
