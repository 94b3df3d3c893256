#pragma once
// Compiled terminfo entries, read without a library: enough to learn a
// terminal's line-drawing set.
//
// An entry is six little-endian 16-bit numbers (the magic, 0432, or 01036
// where numbers are 32-bit; the sizes of the names, the booleans, the
// numbers, the string offsets and the string table), then the names, the
// booleans, a pad byte to an even offset, the numbers, the string offsets
// (negative: absent or cancelled) and the string table. Extended
// capabilities may follow; none is needed here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/term_caps.hpp"

namespace console::tty {

// Standard string capabilities, by their place in the entry.
inline constexpr int kEnterAltCharset = 25;  // smacs
inline constexpr int kExitAltCharset = 38;   // rmacs
inline constexpr int kAcsChars = 146;        // acsc
inline constexpr int kEnableAcs = 155;       // enacs

// String capability `index` of a compiled entry; none where it is absent
// or the entry is malformed.
std::optional<std::string> terminfoString(std::string_view entry, int index);

// The line-drawing set a compiled entry describes, if any.
std::optional<LineDrawing> lineDrawingOfEntry(std::string_view entry);

// The folders searched for entries, in order: $TERMINFO, ~/.terminfo,
// each of $TERMINFO_DIRS (an empty one standing for /usr/share/terminfo),
// /etc/terminfo, /lib/terminfo, /usr/share/terminfo. Any may be null.
std::vector<std::string> terminfoFolders(const char* terminfo, const char* home,
                                         const char* terminfoDirs);

// The bytes of the first entry for `term` in those folders (as x/xterm or
// 78/xterm); none for a name that is no plain file name, or if none is
// found or readable.
std::optional<std::string> findTerminfoEntry(std::string_view term,
                                             const std::vector<std::string>& folders);

}  // namespace console::tty
