#pragma once
// The diff renderer: from what the terminal shows (TermState) to a target
// frame, the bytes to send. Pure: no terminal is touched.
//
// A table of ways to draw the frame (renderer.cpp, each with when it wins)
// is tried and the cheapest kept: changed cells row by row, by colour or
// by column; on the screen as it is, erased in its commonest background
// first (page switches), or with the text window scrolled by the terminal
// first. Within a row, runs of one glyph are one REP where the terminal
// has it, changed blanks an EL, an ECH or written, whichever costs least
// with the move that follows (plan.hpp). The best way is tried again with
// each row's spans drawn nearest first, and with the cursor saved (DECSC)
// where it later jumps back to, the jump then a DECRC, or where this frame
// and the one before both jumped to, for the next frame's DECRC. Attempts
// stop once they can no longer win, and none is kept that sends more than
// the plain diff (plain_diff.hpp), which is sent where every way does. An
// unchanged frame gives no bytes at all. Frames over 1 KiB are wrapped in
// synchronized output (mode 2026): one that size can be split on its way
// (a TCP segment, the tty layer's chunks); smaller ones arrive in one
// piece, and the wrap would only add to them. On a terminal that draws
// ambiguous glyphs wide the frame is drawn in its wide form (wide_glyphs.hpp);
// where only 7-bit bytes may be sent, in its 7-bit form (seven_bit.hpp).
#include <string>

#include "drawing/frame.hpp"
#include "drawing/painter.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

inline constexpr std::size_t kSyncMinBytes = 1024;

// The bytes that take the terminal from `state` to `target`; `state` is
// updated to match. A terminal smaller than 80x24 gets a short notice
// instead, once per size.
std::string render(TermState& state, const Frame& target, const TermCaps& caps);

// The same by the plain diff alone: what render never sends more than.
std::string renderPlain(TermState& state, const Frame& target, const TermCaps& caps);

}  // namespace console::tty
