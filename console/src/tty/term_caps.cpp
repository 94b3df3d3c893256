#include "tty/term_caps.hpp"

#include <string_view>

namespace console::tty {

TermCaps capsFromEnvironment(const char* term, const char* colorTerm) {
  TermCaps caps;
  const std::string_view t = term ? term : "";
  const std::string_view ct = colorTerm ? colorTerm : "";
  caps.linuxConsole = t == "linux";
  caps.syncOutput = !caps.linuxConsole;
  caps.trueColour = ct == "truecolor" || ct == "24bit";
  return caps;
}

}  // namespace console::tty
