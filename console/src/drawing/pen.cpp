#include "drawing/pen.hpp"

#include <array>

namespace console::tty {
namespace {

// SGR parameters: the first of eight colours, or the one that takes an RGB
// colour (38;2;r;g;b).
constexpr int kSgrForeground = 30;
constexpr int kSgrBrightForeground = 90;
constexpr int kSgrBackground = 40;
constexpr int kSgrRgbForeground = 38;
constexpr int kSgrRgbBackground = 48;
constexpr int kBright = 8;  // PC colours 8-15 are the bright forms of 0-7

// PC colour order is IRGB with blue in bit 0; ANSI has red in bit 0.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC's palette (brown is AA5500, not dark yellow).
constexpr std::array<std::uint32_t, 16> kRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void appendRgb(std::string& out, int base, int colour) {
  const std::uint32_t rgb = kRgb[colour];
  out += std::to_string(base) + ";2;" + std::to_string(rgb >> 16) + ';' +
         std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

// 16 colours: 30-37 and the bright 90-97 for the foreground, 40-47 behind.
void appendColour(std::string& out, bool foreground, int colour, bool trueColour) {
  if (trueColour) return appendRgb(out, foreground ? kSgrRgbForeground : kSgrRgbBackground, colour);
  const int base = !foreground        ? kSgrBackground
                   : colour < kBright ? kSgrForeground
                                      : kSgrBrightForeground;
  out += std::to_string(base + kAnsi[colour % kBright]);
}

void separate(std::string& out, std::size_t start) {
  if (out.size() > start) out += ';';
}

}  // namespace

void appendSgr(std::string& out, const std::optional<Pen>& from, const Pen& to, bool trueColour) {
  if (from && *from == to) return;
  out += "\x1b[";
  const std::size_t start = out.size();
  if (!from) out += '0';
  if (to.blink && (!from || !from->blink)) {
    separate(out, start);
    out += '5';
  } else if (!to.blink && from && from->blink) {
    separate(out, start);
    out += "25";
  }
  if (!from || from->fg != to.fg) {
    separate(out, start);
    appendColour(out, true, to.fg, trueColour);
  }
  if (!from || from->bg != to.bg) {
    separate(out, start);
    appendColour(out, false, to.bg, trueColour);
  }
  out += 'm';
}

}  // namespace console::tty
