#pragma once
// The diff renderer: from what the terminal shows (TermState) to a target
// frame, the bytes to send. Pure: no terminal is touched.
//
// Three ways are painted and the shortest is kept: the plain cell diff;
// erasing the screen in its commonest background first (page switches,
// colour changes); and, when rows 1-24 moved up, the scroll region moved by
// the terminal first (the text window's scrolling). Within a row, changed
// blanks to the end of the line are one EL, long blank runs one ECH. An
// unchanged frame gives no bytes at all. Large frames are wrapped in
// synchronized output (mode 2026); small ones reach the terminal in one
// read and cannot tear, so the wrap would only double them.
#include <string>

#include "tty/frame.hpp"
#include "tty/painter.hpp"
#include "tty/term_caps.hpp"

namespace console::tty {

inline constexpr std::size_t kSyncMinBytes = 1024;

// The bytes that take the terminal from `state` to `target`; `state` is
// updated to match. A terminal smaller than 80x24 gets a short notice
// instead, once per size.
std::string render(TermState& state, const Frame& target, const TermCaps& caps);

}  // namespace console::tty
