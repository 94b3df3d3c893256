#pragma once
// The character set a terminal is sent: the locale says it, as TERM says
// what the terminal is. UTF-8 glyphs where the locale's is UTF-8; anywhere
// else 7-bit bytes only, lines and blocks from the line-drawing set of the
// terminal's terminfo entry where it has one.
#include "drawing/term_caps.hpp"

namespace console::tty {

// The locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8. The
// program's own locale is left as it was.
bool localeIsUtf8();

// A codeset name, as nl_langinfo gives it, names UTF-8 ("UTF-8", "utf8").
bool isUtf8Name(const char* codeset);

// Sets caps.sevenBit from the locale and, where set, caps.lines from the
// terminfo entry of `term` (TERMINFO, HOME, TERMINFO_DIRS as the
// environment has them).
void learnCharset(TermCaps& caps, const char* term);

}  // namespace console::tty
