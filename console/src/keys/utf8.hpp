#pragma once
// UTF-8 read a byte at a time (the terminal's keys) or a character at a
// time (text the web page hands over). Overlong forms, surrogates and
// values beyond U+10FFFF are no characters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace console::tty {

// A Unicode scalar value: at most U+10FFFF and no surrogate.
bool isUnicodeScalar(char32_t c);

class Utf8Reader {
 public:
  // A byte that begins a character of two to four bytes (0xC2-0xF4).
  static bool isLead(std::uint8_t byte);
  // A byte that continues a character (10xxxxxx).
  static bool isContinuation(std::uint8_t byte);

  // Begins a character at `lead` (isLead).
  void begin(std::uint8_t lead);
  // Adds a continuation byte (isContinuation); true once the character's
  // last byte is in.
  bool add(std::uint8_t byte);
  // The completed character, if it is one.
  std::optional<char32_t> character() const;

 private:
  char32_t value_ = 0;
  int length_ = 0;
  int left_ = 0;
};

// The first character of `text` and its length in bytes. A byte of ASCII
// is itself; a broken or cut-short sequence is no character and one byte
// long, so that reading goes on at the next byte.
struct Utf8Char {
  std::optional<char32_t> c;
  std::size_t size = 0;
};
Utf8Char firstUtf8Char(std::string_view text);

}  // namespace console::tty
