// How a field text becomes the number a computation reads.
#include "field_value.hpp"

#include <gtest/gtest.h>

namespace finance_test {
namespace {

struct ValueCase {
  const char* name;
  const char* text;  // the ten characters of the field
  bool percent;
  double value;  // exactly the Single expected
};

const ValueCase kCases[] = {
    {"blank_reads_zero", "          ", false, 0.0},
    {"lone_minus_reads_zero", "    -     ", false, 0.0},
    {"lone_point_reads_zero", ".         ", false, 0.0},
    {"blanks_between_digits_ignored", "1 2       ", false, 12.0},
    {"minus_after_digits_ends_the_number", "12-       ", false, 12.0},
    {"minus_between_digits_ends_the_number", "1-2       ", false, 1.0},
    {"leading_minus_is_the_sign", "-12       ", false, -12.0},
    {"minus_then_blanks_then_digits", "-  1 2    ", false, -12.0},
    {"leading_point", ".5        ", false, 0.5},
    {"ten_digits", "9999999999", false, 1e10},
    {"rounded_to_single", "0.1       ", false, 0.100000001490116119384765625},
    {"percent_8", "8         ", true, 0.07999999821186065673828125},
    // Below the Single nearest 0.1: two roundings, not a division by 100.
    {"percent_10", "10        ", true, 0.0999999940395355224609375},
    {"percent_blank", "          ", true, 0.0},
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValue, Reads) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(finance::fieldValue(c.text, c.percent).toDouble(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldValue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace finance_test
