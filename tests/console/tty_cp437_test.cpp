// The code page 437 table against the test terminal's own, separately
// written data, and the rules of its 7-bit stand-ins.
#include <gtest/gtest.h>

#include "keys/cp437.hpp"
#include "terminal_interpreter.hpp"

namespace console::tty {
namespace {

// Each of the 256 codes is checked twice against the interpreter's separately written data:
// glyphOf must match pcGlyph, and isAmbiguousWidth must match the interpreter's width rule applied
// to that same glyph.
TEST(Cp437, GlyphsAndWidthsAgreeWithAnIndependentTable) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(glyphOf(c), pcGlyph(c)) << "code " << code;
    EXPECT_EQ(isAmbiguousWidth(c), ambiguousWidth(pcGlyph(c))) << "code " << code;
  }
}

TEST(Cp437, TypedGlyphsGiveTheirCode) {
  for (int code = 1; code < 256; ++code) {
    if (code < 0x20) continue;  // typed as control bytes, not glyphs
    EXPECT_EQ(codeOf(pcGlyph(static_cast<std::uint8_t>(code))), code) << "code " << code;
  }
  // The loop skips control codes, but codeOf still maps their glyphs: ☺ gives 1, while € (outside
  // the code page) and a newline give no code.
  EXPECT_EQ(codeOf(U'☺'), 1);
  EXPECT_EQ(codeOf(U'€'), std::nullopt);
  EXPECT_EQ(codeOf(U'\n'), std::nullopt);
}

TEST(Cp437, StandInsArePrintableAsciiAndBlankOnlyForBlanks) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char ascii = asciiStandIn(c);
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << "code " << code;
    const bool blank = pcGlyph(c) == U' ' || pcGlyph(c) == 0xA0;
    EXPECT_EQ(ascii == ' ', blank) << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(ascii, code);
    }
    EXPECT_EQ(narrowStandIn(c), isAmbiguousWidth(c) ? ascii : code) << "code " << code;
  }
}

TEST(Cp437, EveryLineDrawingNameHasItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    const char name = lineDrawingName(static_cast<std::uint8_t>(code));
    // '\0' marks a code with no line-drawing name.
    if (name == '\0') continue;
    const auto exact = codeOfLineDrawing(name);
    ASSERT_TRUE(exact) << "code " << code;
    EXPECT_EQ(lineDrawingName(*exact), name) << "code " << code;
  }
  EXPECT_EQ(codeOfLineDrawing('q'), 0xC4);
  EXPECT_EQ(codeOfLineDrawing('Q'), std::nullopt);
}

}  // namespace
}  // namespace console::tty
