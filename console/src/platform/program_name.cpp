#include "platform/program_name.hpp"

#include <cerrno>   // glibc: program_invocation_short_name
#include <cstdlib>  // the BSDs and macOS: getprogname

namespace console::platform {

const char* programName() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
  return ::getprogname();
#else
  return "program";
#endif
}

}  // namespace console::platform
