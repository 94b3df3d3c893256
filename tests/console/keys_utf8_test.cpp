// UTF-8 as every device reads it, and the one rule for a typed character.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "keys/typed_character.hpp"
#include "keys/utf8.hpp"

namespace console::tty {
namespace {

// One decoding case: the input bytes, the character expected first (none when the leading bytes
// are not valid UTF-8) and how many bytes it uses.
struct Utf8Case {
  const char* name;
  std::string_view text;
  std::optional<char32_t> c;
  std::size_t size;
};

// Every invalid start uses exactly one byte, so decoding can resume at the next byte; only empty
// input uses zero. Refused inputs include overlong forms, a surrogate, a value past U+10FFFF, lead
// byte F5, a lone continuation byte, a cut-off sequence and an ASCII byte inside a sequence.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "Ab", U'A', 1},
    {"two_bytes", "\xc3\xa9x", U'\u00e9', 2},
    {"three_bytes", "\xe2\x82\xac", U'\u20ac', 3},
    {"four_bytes", "\xf0\x9f\x98\x80", U'\U0001f600', 4},
    {"last_character", "\xf4\x8f\xbf\xbf", U'\U0010ffff', 4},
    {"overlong_two", "\xc0\x80", std::nullopt, 1},
    {"overlong_three", "\xe0\x80\x80", std::nullopt, 1},
    {"overlong_four", "\xf0\x80\x80\x80", std::nullopt, 1},
    {"surrogate", "\xed\xa0\x80", std::nullopt, 1},
    {"beyond_unicode", "\xf4\x90\x80\x80", std::nullopt, 1},
    {"no_lead", "\xf5\x80\x80\x80", std::nullopt, 1},
    {"lone_continuation", "\x80", std::nullopt, 1},
    {"cut_short", "\xe2\x82", std::nullopt, 1},
    {"ascii_inside", "\xe2\x41\xac", std::nullopt, 1},
    {"empty", "", std::nullopt, 0},
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, FirstCharacterAndItsLength) {
  const Utf8Char got = firstUtf8Char(GetParam().text);
  EXPECT_EQ(got.c, GetParam().c);
  EXPECT_EQ(got.size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte by byte, a character split anywhere comes out whole.
TEST(Utf8Reader, ReadsACharacterAByteAtATime) {
  // begin takes the lead byte, and add returns true only for the byte that completes the
  // character. Until then character() stays empty.
  const std::string_view bytes = "\xf0\x9f\x98\x80";
  Utf8Reader reader;
  ASSERT_TRUE(Utf8Reader::isLead(static_cast<std::uint8_t>(bytes[0])));
  reader.begin(static_cast<std::uint8_t>(bytes[0]));
  EXPECT_FALSE(reader.add(static_cast<std::uint8_t>(bytes[1])));
  EXPECT_EQ(reader.character(), std::nullopt);
  EXPECT_FALSE(reader.add(static_cast<std::uint8_t>(bytes[2])));
  EXPECT_TRUE(reader.add(static_cast<std::uint8_t>(bytes[3])));
  EXPECT_EQ(reader.character(), U'\U0001f600');
}

struct TypedCase {
  const char* name;
  char32_t c;
  std::optional<Key> key;
};

// In-code-page characters map to their code: U+00E9 gives 130 and U+263A gives 1, the graphic
// shown for that control code. Valid characters outside the code page, including those beyond the
// first plane, become the kUnmappable scan key. Control codes, C1 controls, surrogates and values
// past U+10FFFF give no key.
const TypedCase kTypedCases[] = {
    {"ascii", U'a', Key::character('a')},
    {"in_the_code_page", U'\u00e9', Key::character(130)},
    {"graphic_of_a_control_code", U'\u263a', Key::character(1)},
    {"not_in_the_code_page", U'\u20ac', Key::scan(scan::kUnmappable)},
    {"beyond_the_first_plane", U'\U0001f600', Key::scan(scan::kUnmappable)},
    {"control", U'\a', std::nullopt},
    {"c1_control", U'\u0085', std::nullopt},
    {"surrogate", char32_t{0xd800}, std::nullopt},
    {"beyond_unicode", char32_t{0x110000}, std::nullopt},
};

class TypedCharTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharTest, IsItsCodeOrTheRefusedKey) {
  EXPECT_EQ(keyOfTypedChar(GetParam().c), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace console::tty
