#pragma once
// The few system calls on the terminal's file descriptors.
#include <termios.h>

#include <optional>
#include <string_view>

namespace console::tty {

// Writes all of `bytes`, looping over partial writes and EINTR. False on
// an error (the terminal gone); async-signal-safe.
bool writeAll(int fd, std::string_view bytes) noexcept;

struct TermSize {
  int rows = 0;
  int cols = 0;
};
// The terminal's size, if it tells.
std::optional<TermSize> terminalSize(int fd);

// Raw mode: every key a byte (Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z included),
// no echo, no output processing, reads of at least one byte.
termios rawModeOf(const termios& original);

// Whether this process group owns the terminal (raw mode may be set).
bool inForeground(int fd);

}  // namespace console::tty
