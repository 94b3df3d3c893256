// The numbers golden table: every line's result, computed again here, must
// be the one recorded (tools/numbers_golden.cpp made the table).
#include "numbers_golden.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(NumbersGolden, EveryLineGivesTheRecordedResult) {
  // The source tree: as ctest names it, else the one this test was built from.
  const char* source = std::getenv("VANTRIX_SOURCE_DIR");
  if (source == nullptr) source = VANTRIX_SOURCE_DIR_BUILT;
  std::string path = std::string(source) + "/tests/console/golden/numbers.txt";
  std::ifstream table(path);
  ASSERT_TRUE(table) << "cannot read " << path;
  std::string line;
  int number = 0;
  int checked = 0;
  int failed = 0;
  while (std::getline(table, line)) {
    ++number;
    auto kindEnd = line.find(' ');
    auto expectedEnd = kindEnd == std::string::npos ? kindEnd : line.find(' ', kindEnd + 1);
    ASSERT_NE(expectedEnd, std::string::npos)
        << "line " << number << " is not \"kind expected input\"";
    std::string kind = line.substr(0, kindEnd);
    std::string expected = line.substr(kindEnd + 1, expectedEnd - kindEnd - 1);
    std::string input = line.substr(expectedEnd + 1);
    auto actual = golden::goldenResult(kind, input);
    ASSERT_TRUE(actual.has_value()) << "line " << number << ": unknown kind " << kind;
    ++checked;
    if (*actual != expected && ++failed <= 50) {
      ADD_FAILURE() << "line " << number << ": " << kind << " " << input << "\n  expected "
                    << expected << "\n  actual   " << *actual;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << checked << " lines";
  EXPECT_GT(checked, 5000);
}

}  // namespace
