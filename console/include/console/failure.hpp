#pragma once
// Failures and program ends travel as exceptions so that unwinding restores
// the terminal on every way out.
#include <cstdint>
#include <string>

namespace console {

// Where a failure was raised: the caller's file and line, filled in by the
// default arguments below (builtins that g++ and clang share).
struct Place {
  const char* file;
  unsigned line;
};

// A numbered failure of a console operation or of the arithmetic.
class Failure {
 public:
  Failure(int number, std::string text, Place where = Place{__builtin_FILE(), __builtin_LINE()});

  int number() const { return number_; }
  const std::string& text() const { return text_; }
  // Where the failure arose, as the "ssss:oooo" the failure report shows.
  std::string address() const;

 private:
  int number_;
  std::string text_;
  std::uint32_t location_;
};

Failure illegalFunctionCall(Place where = Place{__builtin_FILE(), __builtin_LINE()});
Failure overflow(Place where = Place{__builtin_FILE(), __builtin_LINE()});
Failure divisionByZero(Place where = Place{__builtin_FILE(), __builtin_LINE()});

inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kDivisionByZero = 11;

// Ending the program: thrown by the console, caught in main, which returns
// the status after the terminal has been restored.
struct ProgramEnd {
  int status = 0;
};

}  // namespace console
