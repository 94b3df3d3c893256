#pragma once
// The numbers golden table: one line per case, "<kind> <expected> <input>",
// the input running to the end of the line. Singles and doubles are written
// as the 16 hex digits of their double bits, floats as 8 hex digits of
// theirs, a numbered failure as F<number>; number text has its blanks
// written as '_' (so a result is one word), and a text read as a number is
// written with \t, \n and \\ escaped.
// The table maker (tools/numbers_golden.cpp) and its test both call
// goldenResult, so the two cannot disagree on what a line means.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "console/failure.hpp"
#include "console/number_text.hpp"
#include "console/single.hpp"
#include "console/single_math.hpp"

namespace golden {

inline std::string hexBits(double v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
  return buffer;
}
inline std::string hexBits(console::Single v) {
  return hexBits(v.toDouble());
}
inline std::string hexBits(float v) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08lx",
                static_cast<unsigned long>(std::bit_cast<std::uint32_t>(v)));
  return buffer;
}

inline std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}
inline std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Reads whitespace-separated hex bit patterns of Singles.
class Inputs {
 public:
  explicit Inputs(std::string_view text) : in_(std::string(text)) {}
  console::Single single() { return console::Single::fromDouble(std::bit_cast<double>(bits())); }
  float singleFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(bits())); }

 private:
  std::uint64_t bits() {
    std::uint64_t value = 0;
    in_ >> std::hex >> value;
    return value;
  }
  std::istringstream in_;
};

template <class Action>
std::string outcome(Action action) {
  try {
    return action();
  } catch (const console::Failure& failure) {
    return "F" + std::to_string(failure.number());
  }
}

// The result line's expected field for a kind and its input, computed by
// the numbers code; nullopt for an unknown kind.
inline std::optional<std::string> goldenResult(std::string_view kind, std::string_view input) {
  using console::Single;
  Inputs in(input);
  auto oneWord = [](std::string text) {
    for (char& c : text) c = c == ' ' ? '_' : c;
    return text;
  };
  if (kind == "text") return oneWord(console::numberText(in.single()));
  if (kind == "ftext") {
    float x = in.singleFloat();
    return outcome([x, &oneWord] { return oneWord(console::numberText(x)); });
  }
  if (kind == "read") {
    std::string text = unescaped(input);
    return outcome([&text] { return hexBits(console::textToNumber(text)); });
  }
  if (kind == "whole") {
    Single x = in.single();
    return outcome([x] { return std::to_string(console::wholeNumber(x)); });
  }
  if (kind == "ln" || kind == "exp") {
    Single x = in.single();
    bool log = kind == "ln";
    return outcome(
        [x, log] { return hexBits(log ? console::naturalLog(x) : console::exponential(x)); });
  }
  if (kind == "percent") {
    double field = std::bit_cast<double>(std::stoull(std::string(input), nullptr, 16));
    return outcome([field] { return hexBits(console::percentReading(field)); });
  }
  if (kind == "add" || kind == "sub" || kind == "mul" || kind == "div" || kind == "pow") {
    Single a = in.single();
    Single b = in.single();
    char op = kind[0];
    return outcome([a, b, op] {
      switch (op) {
        case 'a':
          return hexBits(a + b);
        case 's':
          return hexBits(a - b);
        case 'm':
          return hexBits(a * b);
        case 'd':
          return hexBits(a / b);
        default:
          return hexBits(console::power(a, b));
      }
    });
  }
  return std::nullopt;
}

}  // namespace golden
