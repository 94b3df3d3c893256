#pragma once
// One way of drawing a frame, tried on a copy of the terminal's state:
// the bytes it sends and the state they leave.
#include <string>
#include <vector>

#include "drawing/frame.hpp"
#include "drawing/painter.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

struct Attempt {
  TermState state;
  std::string bytes;
  std::vector<Jump> jumps;  // its longer moves
};

// The commonest blank among the shown cells: what an erase should leave.
Cell commonBlank(const Frame& target, const TermCaps& caps);

// Every frame ends alike: the cursor placed, shaped and shown (or hidden
// where the frame hides it or the terminal lacks its row), and the ASCII
// set in use again.
void endFrame(Painter& painter, const Frame& target, const TermCaps& caps);

}  // namespace console::tty
