#pragma once
// Texts of a character repeated, for the separator and fraction bars of the
// worksheet pages.
#include <array>
#include <cstddef>
#include <string_view>

namespace finance {

template <char C, std::size_t N, std::size_t TrailingBlanks = 0>
struct RepeatedText {
  static constexpr std::array<char, N + TrailingBlanks> chars = [] {
    std::array<char, N + TrailingBlanks> text{};
    text.fill(' ');
    for (std::size_t i = 0; i < N; ++i) text[i] = C;
    return text;
  }();
  static constexpr std::string_view text{chars.data(), chars.size()};
};

// A full row of the double horizontal line (code 205).
inline constexpr std::string_view kSeparator = RepeatedText<'\xCD', 80>::text;

template <std::size_t N, std::size_t TrailingBlanks = 0>
inline constexpr std::string_view kHyphens = RepeatedText<'-', N, TrailingBlanks>::text;

}  // namespace finance
