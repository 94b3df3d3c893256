// Business ratio worksheets: gross and net profit margin, earnings per share,
// price/earnings ratio. Every step is one rounded Single operation, in this
// order; no field reads as a percentage.
#include "page_text.hpp"
#include "worksheet_list.hpp"

namespace finance {
namespace {

using console::Single;

// ---- gross profit margin ---------------------------------------------------------

constexpr PageItem kGrossPage[] = {
    {1, 29, " GROSS PROFIT MARGIN ", true},
    {5, 10, "Gross Profit Margin = "},
    {7, 12, "[( Net Sales - ( Cost of Goods Sold + Depreciation )] "},
    {8, 12, kHyphens<53, 1>},
    {9, 35, "Net Sales "},
    {12, 1, kSeparator},
    {14, 28, "Net Sales =            Dollars"},
    {16, 19, "Cost of Goods Sold =            Dollars"},
    {18, 25, "Depreciation =            Dollars"},
};
// Shared by the gross margin and earnings per share worksheets, which place their three fields
// alike.
constexpr Field kThreeFields[] = {{14, 40}, {16, 40}, {18, 40}};
constexpr ResultLine kGrossResults[] = {{20, 18, "Gross Profit Margin = ", " Percent"}};

// The depreciation comes off before the cost of goods sold.
std::optional<Answers> grossProfitMargin(const FieldValues& v) {
  // Sales 1000, cost 600 and depreciation 100 give a = 900, b = 300, c = 30000 and a margin of 30
  // percent.
  const Single sales = v[0], cost = v[1], depreciation = v[2];
  // Zero sales would divide by zero in the last step.
  if (sales == number(0)) return std::nullopt;
  const Single a = sales - depreciation;
  const Single b = a - cost;
  // Scaling by 100 before dividing by sales gives the margin directly as a percentage.
  const Single c = b * number(100);
  const Single margin = c / sales;
  return Answers{margin};
}

// ---- net profit margin ----------------------------------------------------------

constexpr PageItem kNetPage[] = {
    {1, 30, " NET PROFIT MARGIN ", true},
    {7, 19, "Net Profit Margin = Net Income / Net Sales"},
    {12, 1, kSeparator},
    {15, 27, "Net Income =            Dollars"},
    {17, 28, "Net Sales =            Dollars"},
};
// Shared by the net margin and price/earnings worksheets, both with two fields on rows 15 and 17.
constexpr Field kTwoFields[] = {{15, 40}, {17, 40}};
constexpr ResultLine kNetResults[] = {{19, 20, "Net Profit Margin = ", " Percent"}};

// Income 200 on sales 1000 gives a = 20000 and a margin of 20 percent.
std::optional<Answers> netProfitMargin(const FieldValues& v) {
  const Single income = v[0], sales = v[1];
  // Zero sales are refused, since sales is the divisor.
  if (sales == number(0)) return std::nullopt;
  const Single a = income * number(100);
  const Single margin = a / sales;
  return Answers{margin};
}

// ---- earnings per share ---------------------------------------------------------

constexpr PageItem kEarningsPage[] = {
    {1, 30, " EARNINGS PER SHARE ", true},
    {5, 10, "Earnings Per Share = "},
    {7, 22, "( Net Income - Preferred Dividends )"},
    {8, 21, kHyphens<38>},
    {9, 22, "Number of Common Shares Outstanding"},
    {12, 1, kSeparator},
    {14, 27, "Net Income =            Dollars"},
    {16, 18, "Preferred Dividends =            Dollars"},
    {18, 12, "Common Shares Outstanding = "},
};
// Dollars per share, on row 20 below the three fields.
constexpr ResultLine kEarningsResults[] = {{20, 19, "Earnings Per Share = ", " Dollars"}};

// Income 5000, dividends 1000 and 2000 shares give a = 4000 and earnings of 2 dollars a share.
std::optional<Answers> earningsPerShare(const FieldValues& v) {
  const Single income = v[0], dividends = v[1], shares = v[2];
  // A zero share count is refused before the subtraction.
  if (shares == number(0)) return std::nullopt;
  const Single a = income - dividends;
  const Single earnings = a / shares;
  return Answers{earnings};
}

// ---- price/earnings ratio ---------------------------------------------------------

constexpr PageItem kPriceEarningsPage[] = {
    {1, 28, " PRICE / EARNINGS RATIO ", true},
    {7, 13, "PE Ratio = Current Price of Stock / Earnings Per Share"},
    {12, 1, kSeparator},
    {15, 23, "Price of Stock =            Dollars"},
    {17, 19, "Earnings Per Share =            Dollars"},
};
// The ratio has no unit, so only the wiping blanks follow the number.
constexpr ResultLine kPriceEarningsResults[] = {{19, 17, "Price/Earnings Ratio = ", ""}};

// Price 40 over earnings 2 gives a ratio of 20; zero earnings are refused.
std::optional<Answers> priceEarningsRatio(const FieldValues& v) {
  const Single price = v[0], earnings = v[1];
  if (earnings == number(0)) return std::nullopt;
  const Single ratio = price / earnings;
  return Answers{ratio};
}

}  // namespace

// Each worksheet pairs its own page and result line with a field table it may share.
const Worksheet kGrossProfitMargin{kGrossPage, kThreeFields, kGrossResults, grossProfitMargin};
const Worksheet kNetProfitMargin{kNetPage, kTwoFields, kNetResults, netProfitMargin};
const Worksheet kEarningsPerShare{kEarningsPage, kThreeFields, kEarningsResults, earningsPerShare};
const Worksheet kPriceEarningsRatio{kPriceEarningsPage, kTwoFields, kPriceEarningsResults,
                                    priceEarningsRatio};

}  // namespace finance
