#pragma once
// The short name the program was started by, for messages on standard
// error: the C library's own record where it keeps one (glibc, the BSDs and
// macOS), else a fixed word.
namespace console::platform {

const char* programName();

}  // namespace console::platform
