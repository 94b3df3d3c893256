#include "drawing/term_caps.hpp"

#include <string>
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

namespace {

// A terminfo string without its padding ($<n>), if it is 7-bit.
std::optional<std::string> withoutPadding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return std::nullopt;
    if (s.substr(i, 2) == "$<") {
      const std::size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

std::optional<LineDrawing> lineDrawingOf(std::string_view acsc, std::string_view enter,
                                         std::string_view exit, std::string_view enable) {
  LineDrawing lines;
  const auto in = withoutPadding(enter);
  const auto out = withoutPadding(exit);
  const auto on = withoutPadding(enable);
  if (!in || !out || !on || in->empty() || out->empty() || acsc.empty()) return std::nullopt;
  // A set chosen by SGR (the PC ANSI entries' ESC [ 11 m) would be left by
  // the colour changes' resets.
  if (in->ends_with('m') || out->ends_with('m')) return std::nullopt;
  lines.enter = *in;
  lines.exit = *out;
  lines.enable = *on;
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]);
    const auto byte = static_cast<unsigned char>(acsc[i + 1]);
    // Only printable bytes: a control or DEL there would do something else.
    if (name > 0 && name < 0x80 && byte > 0x20 && byte < 0x7F)
      lines.bytes[name] = static_cast<char>(byte);
  }
  return lines;
}

void learnFromProbe(TermCaps& caps, int reportedCol) {
  for (const int width : {1, 2}) {
    for (const bool unicode : {false, true}) {
      for (const bool ascii : {false, true}) {
        if (reportedCol != 1 + width * (unicode ? 4 : 1) + (ascii ? 6 : 1)) continue;
        caps.ambiguousWide = width == 2 && !caps.sevenBit;
        caps.repeatUnicode = unicode;
        caps.repeatAscii = ascii;
        return;
      }
    }
  }
}

}  // namespace console::tty
