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
  caps.backgroundErase = !(t.starts_with("screen") && (tmux == nullptr || *tmux == '\0'));
  return caps;
}

void learnFromProbe(TermCaps& caps, int reportedCol) {
  constexpr int kNarrow = 3;  // the column after U+2550 and 'a', each one column wide
  constexpr int kRepeated = 3;
  const int wide = (reportedCol - kNarrow) % kRepeated;
  const int repeated = (reportedCol - kNarrow) / kRepeated;
  if (reportedCol < kNarrow || wide > 1 || repeated > 1) return;
  caps.ambiguousWide = wide == 1;
  caps.repeat = repeated == 1;
}

}  // namespace console::tty
