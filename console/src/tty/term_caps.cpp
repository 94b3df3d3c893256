#include "tty/term_caps.hpp"

#include <string_view>

namespace console::tty {

TermCaps capsFromEnvironment(const char* term, const char* colorTerm, const char* tmux) {
  TermCaps caps;
  const std::string_view t = term ? term : "";
  const std::string_view ct = colorTerm ? colorTerm : "";
  caps.linuxConsole = t == "linux";
  caps.syncOutput = !caps.linuxConsole;
  caps.trueColour = ct == "truecolor" || ct == "24bit";
  // GNU screen erases to the default colours unless told otherwise; tmux,
  // which may also call itself "screen", fills with the current background.
  const bool gnuScreen = t.starts_with("screen") && (tmux == nullptr || *tmux == '\0');
  caps.backgroundErase = !gnuScreen;
  caps.saveCursor = !gnuScreen;
  return caps;
}

void learnFromProbe(TermCaps& caps, int reportedCol) {
  for (const int width : {1, 2}) {
    for (const bool unicode : {false, true}) {
      for (const bool ascii : {false, true}) {
        if (reportedCol != 1 + width * (unicode ? 4 : 1) + (ascii ? 6 : 1)) continue;
        caps.ambiguousWide = width == 2;
        caps.repeatUnicode = unicode;
        caps.repeatAscii = ascii;
        return;
      }
    }
  }
}

}  // namespace console::tty
