// Interest and investment worksheets: simple and compound interest, years to
// double, the return that keeps up with inflation, the equivalent taxable
// return. Every step is one rounded Single operation, in this order.
#include "console/single_math.hpp"
#include "page_text.hpp"
#include "worksheet_list.hpp"

namespace finance {
namespace {

using console::Single;

// ---- simple interest -------------------------------------------------------

constexpr PageItem kSimplePage[] = {
    {1, 31, " SIMPLE INTEREST ", true},
    {7, 14, "Total Amount = Principal * ( 1 + Interest * Years )"},
    {12, 1, kSeparator},
    {14, 28, "Principal =            Dollars"},
    {16, 24, "Interest Rate =            Percent"},
    {18, 30, "  Years = "},
};
// Each field is given by the row and column of its first character; only the rate field reads as a
// percentage, so 8 typed gives 0.08.
constexpr Field kSimpleFields[] = {{14, 40}, {16, 40, true}, {18, 40}};
constexpr ResultLine kSimpleResults[] = {{20, 25, "Total Amount = ", " Dollars"}};

std::optional<Answers> simpleInterest(const FieldValues& v) {
  const Single principal = v[0], rate = v[1], years = v[2];
  const Single a = years * rate;
  const Single b = a + number(1);
  const Single total = b * principal;
  return Answers{total};
}

// ---- compound interest -----------------------------------------------------

constexpr PageItem kCompoundPage[] = {
    {1, 30, " COMPOUND INTEREST ", true},
    {7, 5, "Total Amount = Principal * ( 1 + Interest/Times )"},
    {7, 54, " ^ ( Years * Times )"},
    {11, 1, kSeparator},
    {13, 8, "Principal =            Dollars"},
    {13, 42, "Number of Years = "},
    {15, 9, "Interest Rate =            Percent"},
    {17, 25, "Interest Rate Compounded "},
    {17, 60, " Times Per Year "},
};
// Four fields, two of them on row 13; the rate, third in order, is the only percentage.
constexpr Field kCompoundFields[] = {{13, 20}, {13, 60}, {15, 25, true}, {17, 50}};
constexpr ResultLine kCompoundResults[] = {{19, 25, "Total Amount = ", " Dollars"}};

// Principal 1000, 10 years, rate 6 (0.06) and 12 times give q = 0.005, growth 1.005, 120 periods
// and a total near 1819.40.
std::optional<Answers> compoundInterest(const FieldValues& v) {
  const Single principal = v[0], years = v[1], rate = v[2], times = v[3];
  // Zero compoundings a year would divide the rate by zero, so the worksheet refuses them and F1
  // beeps.
  if (times == number(0)) return std::nullopt;
  const Single q = rate / times;
  const Single growth = q + number(1);
  const Single periods = years * times;
  const Single h = console::power(growth, periods);
  const Single total = h * principal;
  return Answers{total};
}

// ---- years to double -------------------------------------------------------

constexpr PageItem kDoublePage[] = {
    {1, 26, " YEARS TO DOUBLE INVESTMENT ", true},
    {7, 16, "Years = 72 / Annual Rate of Return on Investment"},
    {12, 1, kSeparator},
    {16, 16, "Annual Rate of Return =            Percent"},
};
// The rule of 72 divides by the percentage itself, so the rate reads as typed.
constexpr Field kDoubleFields[] = {{16, 40}};
// The label carries its own leading blanks, and the unit is empty because the answer is a count of
// years.
constexpr ResultLine kDoubleResults[] = {{18, 27, "     Years = ", ""}};

std::optional<Answers> yearsToDouble(const FieldValues& v) {
  const Single rate = v[0];
  // A zero rate would divide 72 by zero; a rate of 8 gives 72 / 8 = 9 years.
  if (rate == number(0)) return std::nullopt;
  const Single years = number(72) / rate;
  return Answers{years};
}

// ---- return needed to keep up with inflation --------------------------------

constexpr PageItem kInflationPage[] = {
    {1, 19, " RETURN NEEDED TO KEEP UP WITH INFLATION ", true},
    {7, 16, "Return = Inflation Rate / ( 100 - Tax Bracket )"},
    {12, 1, kSeparator},
    {15, 23, "Inflation Rate =            Percent"},
    {17, 26, "Tax Bracket =            Percent"},
};
// Shared by the inflation and taxable return worksheets; neither field reads as a percentage, so
// both take the numbers as typed.
constexpr Field kRateAndBracketFields[] = {{15, 40}, {17, 40}};
constexpr ResultLine kInflationResults[] = {{19, 31, "Return = ", " Percent"}};

// rate / (100 - bracket), as a percentage; refused for a bracket of 100.
std::optional<Answers> afterTaxReturn(const FieldValues& v) {
  // Rate 4 and bracket 28 give d = 72, r about 0.0556 and a result near 5.56 percent.
  const Single rate = v[0], bracket = v[1];
  if (bracket == number(100)) return std::nullopt;
  const Single d = number(100) - bracket;
  const Single r = rate / d;
  // The multiply comes after the division and turns the quotient of two whole percentages back
  // into a percentage.
  const Single result = r * number(100);
  return Answers{result};
}

// ---- equivalent taxable return ------------------------------------------------

constexpr PageItem kTaxablePage[] = {
    {1, 26, " EQUIVALENT TAXABLE RETURN ", true},
    {2, 26, " ON A NON-TAXED INVESTMENT ", true},
    {7, 11, "Taxable Return = Non-Taxed Return / ( 100 - Tax Bracket )"},
    {12, 1, kSeparator},
    {15, 16, "Non-Taxed Return Rate =            Percent"},
    {17, 26, "Tax Bracket =            Percent"},
};
// Same row and unit as the inflation result, with its own label and column.
constexpr ResultLine kTaxableResults[] = {{19, 23, "Taxable Return = ", " Percent"}};

}  // namespace

// Each worksheet pairs its page, fields, result lines and compute function; the last two share one
// field table and one function and differ only in page and result label.
const Worksheet kSimpleInterest{kSimplePage, kSimpleFields, kSimpleResults, simpleInterest};
const Worksheet kCompoundInterest{kCompoundPage, kCompoundFields, kCompoundResults,
                                  compoundInterest};
const Worksheet kYearsToDouble{kDoublePage, kDoubleFields, kDoubleResults, yearsToDouble};
const Worksheet kInflationReturn{kInflationPage, kRateAndBracketFields, kInflationResults,
                                 afterTaxReturn};
const Worksheet kTaxableReturn{kTaxablePage, kRateAndBracketFields, kTaxableResults,
                               afterTaxReturn};

}  // namespace finance
