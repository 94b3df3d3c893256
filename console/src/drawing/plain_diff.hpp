#pragma once
// The plain diff: every changed cell written in row order, the colours set
// where they change, the painter's shortest move to each cell the cursor
// does not stand at. No erase, repeat, scroll or saved cursor. Simple
// enough to trust at a glance: the renderer never sends more, but for a
// DECSC it leaves for the next frame.
#include "drawing/attempt.hpp"

namespace console::tty {

// The plain diff from `from` to `target` (already in the terminal's form:
// wide or 7-bit). A screen nothing is known of is erased first.
Attempt paintPlain(const TermState& from, const Frame& target, const TermCaps& caps);

}  // namespace console::tty
