// Loan worksheets: the monthly mortgage payment, the yearly simple interest
// rate of a loan, the payoff balance. Every step is one rounded Single
// operation, in this order.
#include "console/single_math.hpp"
#include "page_text.hpp"
#include "worksheet_list.hpp"

namespace finance {
namespace {

using console::Single;

// ---- monthly mortgage payment ------------------------------------------------

constexpr PageItem kMortgagePage[] = {
    {1, 26, " MONTHLY MORTGAGE PAYMENTS ", true},
    {5, 5, "Monthly Payment = Balanced Owed / "},
    {7, 12, "1 - [( 1 + ( Interest Rate / 12 )) ^ - No of Payments ]"},
    {8, 12, kHyphens<55>},
    {9, 28, "Interest Rate / 12"},
    {12, 1, kSeparator},
    {14, 25, "Balance Owed =            Dollars"},
    {16, 24, "Interest Rate =            Percent"},
    {18, 11, "Number of Monthly Payments = "},
};
// The interest rate field reads as a percentage, so 12 typed gives 0.12 and a monthly rate of
// 0.01.
constexpr Field kMortgageFields[] = {{14, 40}, {16, 40, true}, {18, 40}};
constexpr ResultLine kMortgageResults[] = {{20, 22, "Monthly Payment = ", " Dollars"}};

// Balance 100000, rate 12 and 360 payments give monthly 0.01, g 1.01, d = 1.01^-360 near 0.0278, a
// near 0.9722, s near 97.22 and a payment near 1028.61.
std::optional<Answers> mortgagePayment(const FieldValues& v) {
  const Single balance = v[0], rate = v[1], payments = v[2];
  // Zero payments are refused before anything is computed, and F1 then beeps.
  if (payments == number(0)) return std::nullopt;
  const Single m = -payments;
  const Single monthly = rate / number(12);
  // A zero monthly rate would make the division that forms s a division by zero.
  if (monthly == number(0)) return std::nullopt;
  const Single g = monthly + number(1);
  const Single d = console::power(g, m);
  const Single a = number(1) - d;
  const Single s = a / monthly;
  const Single payment = balance / s;
  return Answers{payment};
}

// ---- annual simple interest rate on loans -------------------------------------

constexpr PageItem kLoanRatePage[] = {
    {1, 22, " ANNUAL SIMPLE INTEREST RATE ON LOANS ", true},
    {4, 5, "Interest Rate = "},
    {6, 10, "24 * (( Monthly Payment * Total No of Payments ) - Principal"},
    {7, 10, kHyphens<62>},
    {8, 20, "Principal * ( Total No of Payments + 1 )"},
    {11, 1, kSeparator},
    {13, 7, "Principal =            Dollars"},
    {13, 42, "Monthly Payment =            Dollars"},
    {15, 15, "Total Number of Monthly Payments = "},
};
// No field reads as a percentage; the rate comes out as a percentage through the final multiply by
// 100.
constexpr Field kLoanRateFields[] = {{13, 19}, {13, 60}, {15, 50}};
constexpr ResultLine kLoanRateResults[] = {
    {17, 24, "Interest Rate = ", " Percent"},
    {19, 23, "Finance Charge = ", " Dollars"},
};

// Principal 1000, payment 100 and 12 payments give charge 200, k 13, q 13000, t near 0.01538, u
// near 0.3692 and a rate near 36.92 percent.
std::optional<Answers> loanInterestRate(const FieldValues& v) {
  const Single principal = v[0], payment = v[1], payments = v[2];
  // q is (payments + 1) * principal, so a zero principal or -1 payments would make the divisor
  // zero.
  if (principal == number(0) || payments == number(-1)) return std::nullopt;
  const Single s = payment * payments;
  const Single charge = s - principal;
  const Single k = payments + number(1);
  const Single q = k * principal;
  const Single t = charge / q;
  const Single u = t * number(24);
  const Single rate = u * number(100);
  // The finance charge goes to the second result line, after the rate.
  return Answers{rate, charge};
}

// ---- payoff balance ------------------------------------------------------------

constexpr PageItem kPayoffPage[] = {
    {1, 27, " PAYOFF BALANCE ON A LOAN ", true},
    {4, 5, "Payoff Balance = Current Monthly Payment *"},
    {6, 8, "1 - [ ( 1 + ( Interest Rate / 12 ) ^ ( - No of Payments Left) ]"},
    {7, 8, kHyphens<63>},
    {8, 31, "Interest Rate / 12"},
    {11, 1, kSeparator},
    {13, 24, "Interest Rate =            Percent"},
    {15, 14, "Current Monthly Payment =            Dollars"},
    {17, 14, "Number of Payments Left = "},
};
// Here the rate comes first and reads as a percentage; the payment and the count read as typed.
constexpr Field kPayoffFields[] = {{13, 40, true}, {15, 40}, {17, 40}};
constexpr ResultLine kPayoffResults[] = {{19, 23, "Payoff Balance = ", " Dollars"}};

// Rate 12, payment 1028.61 and 360 left give monthly 0.01, the same d and a as the mortgage
// example, and a balance near 100000.
std::optional<Answers> payoffBalance(const FieldValues& v) {
  const Single rate = v[0], payment = v[1], left = v[2];
  const Single monthly = rate / number(12);
  // Only a zero monthly rate is refused, because the last step divides by it.
  if (monthly == number(0)) return std::nullopt;
  const Single m = -left;
  const Single g = monthly + number(1);
  const Single d = console::power(g, m);
  const Single a = number(1) - d;
  const Single b = a * payment;
  const Single balance = b / monthly;
  return Answers{balance};
}

}  // namespace

const Worksheet kMortgagePayment{kMortgagePage, kMortgageFields, kMortgageResults, mortgagePayment};
const Worksheet kLoanInterestRate{kLoanRatePage, kLoanRateFields, kLoanRateResults,
                                  loanInterestRate};
const Worksheet kPayoffBalance{kPayoffPage, kPayoffFields, kPayoffResults, payoffBalance};

}  // namespace finance
