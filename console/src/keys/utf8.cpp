/*
 * Decodes UTF-8 with Utf8Reader, which is fed a lead byte with begin, then continuation bytes with
 * add until add reports the last one, and is then asked for character. firstUtf8Char runs the same
 * reader over a string and always consumes at least one byte of a non-empty string. Overlong
 * forms, surrogates and values beyond U+10FFFF are rejected only at the end, in character.
 */
#include "keys/utf8.hpp"

#include <array>

namespace console::tty {

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr std::uint8_t kFirstLead = 0xC2;
constexpr std::uint8_t kLastLead = 0xF4;
constexpr std::uint8_t kFirstThreeByteLead = 0xE0;
constexpr std::uint8_t kFirstFourByteLead = 0xF0;
constexpr std::uint8_t kAsciiEnd = 0x80;

}  // namespace

bool isUnicodeScalar(char32_t c) {
  return c <= kLastCharacter && (c < kFirstSurrogate || c > kLastSurrogate);
}

bool Utf8Reader::isLead(std::uint8_t byte) {
  // Leads 0xC0 and 0xC1 are excluded because they can begin only overlong two-byte forms.
  return byte >= kFirstLead && byte <= kLastLead;
}

bool Utf8Reader::isContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

void Utf8Reader::begin(std::uint8_t lead) {
  // Leads below 0xE0 begin two bytes, leads below 0xF0 three, and the rest four.
  length_ = lead < kFirstThreeByteLead ? 2 : lead < kFirstFourByteLead ? 3 : 4;
  left_ = length_ - 1;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for four.
  // Lead 0xC3 keeps 0x03, and adding 0xA9 then gives (0x03 << 6) | 0x29 = 0xE9.
  value_ = lead & (0x7F >> length_);
}

bool Utf8Reader::add(std::uint8_t byte) {
  value_ = (value_ << 6) | (byte & 0x3F);
  return --left_ == 0;
}

std::optional<char32_t> Utf8Reader::character() const {
  // The least value each length may carry; anything less is overlong.
  static constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  // A reader that is still waiting for bytes, or that was never begun, holds no character.
  if (left_ != 0 || length_ < 2) return std::nullopt;
  // E0 80 80, for example, decodes to 0, which is below the 0x800 that three bytes must carry, and
  // F4 90 80 80 decodes to 0x110000, which lies beyond Unicode.
  if (value_ < kLeast.at(static_cast<std::size_t>(length_)) || !isUnicodeScalar(value_)) {
    return std::nullopt;
  }
  return value_;
}

Utf8Char firstUtf8Char(std::string_view text) {
  // Empty text gives no character and a size of 0.
  if (text.empty()) return {};
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < kAsciiEnd) return {lead, 1};
  if (!Utf8Reader::isLead(lead)) return {std::nullopt, 1};
  Utf8Reader reader;
  reader.begin(lead);
  for (std::size_t i = 1; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (!Utf8Reader::isContinuation(byte)) break;
    if (reader.add(byte)) {
      const auto c = reader.character();
      // A complete sequence that is not a character still counts as one byte, so reading resumes
      // at its second byte.
      return {c, c ? i + 1 : 1};
    }
  }
  // Reached when a non-continuation byte cuts the sequence short or the text ends before the
  // sequence is complete.
  return {std::nullopt, 1};
}

}  // namespace console::tty
