#include "platform/program_name.hpp"

#include <cerrno>   // glibc: program_invocation_short_name
#include <cstdlib>  // the BSDs and macOS: getprogname; Windows: _pgmptr
#include <string>

namespace console::platform {

const char* programName() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
  return ::getprogname();
#elif defined(_WIN32)
  // The C runtime's full path of the program, without its folder and ".exe".
  static const std::string name = [] {
    std::string path = _pgmptr != nullptr ? _pgmptr : "program";
    path.erase(0, path.find_last_of("\\/") + 1);
    if (const auto dot = path.rfind('.'); dot != std::string::npos && dot > 0) path.erase(dot);
    return path;
  }();
  return name.c_str();
#else
  return "program";
#endif
}

}  // namespace console::platform
