#pragma once
// The picture a program leaves behind when it ends or hands the terminal
// to another program: drawn anew on the main screen, which keeps it once
// the alternate screen is gone.
#include <string>

#include "drawing/frame.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

// Whether the shown rows hold no glyph at all (what clearing the screen
// leaves, in any colour): nothing worth keeping.
bool isCleared(const Frame& frame, const TermCaps& caps);

// The bytes that draw `frame` from the top left of the screen in use and
// leave the cursor in column 1 of the row below the last row that shows a
// glyph, scrolling one line when that row is past the bottom. Autowrap is
// off while it draws; the caller's restore bytes turn it back on.
std::string pictureOnMainScreen(const Frame& frame, const TermCaps& caps);

}  // namespace console::tty
