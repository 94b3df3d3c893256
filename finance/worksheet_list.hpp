#pragma once
// The twelve worksheets, defined in their groups' files.
#include "worksheet.hpp"

namespace finance {

// Interest and investment.
extern const Worksheet kSimpleInterest;
extern const Worksheet kCompoundInterest;
extern const Worksheet kYearsToDouble;
extern const Worksheet kInflationReturn;
extern const Worksheet kTaxableReturn;
// Loans.
extern const Worksheet kMortgagePayment;
extern const Worksheet kLoanInterestRate;
extern const Worksheet kPayoffBalance;
// Business ratios.
extern const Worksheet kGrossProfitMargin;
extern const Worksheet kNetProfitMargin;
extern const Worksheet kEarningsPerShare;
extern const Worksheet kPriceEarningsRatio;

}  // namespace finance
