#pragma once
// Bytes from the terminal to PC keys: a state machine fed one byte at a
// time with the time it arrived, so that it never depends on how the bytes
// happened to be split into reads.
//
// Grammar: every complete CSI (ESC [ params intermediates final), SS3
// (ESC O [params] final) and string (OSC ESC ], DCS ESC P, SOS ESC X, PM
// ESC ^, APC ESC _, ended by BEL or ESC \) is consumed whole; a known one
// becomes a key, an unknown one is swallowed. A lone Esc is the Esc key once
// kEscWait passes without another byte; a started sequence waits up to
// kSequenceWait for its next byte and is dropped if none comes. Esc and a
// character (Alt+character) is the PC's Alt key code where the PC has one
// (Alt+A 0,30 ... Alt+1 0,120 ...), otherwise swallowed: the Esc is never
// delivered for it, so Alt+x cannot end a program that ends on Esc.
//
// Junk that other programs leave switched on is consumed whole: mouse
// reports in every encoding (X10: ESC [ M and three values, each one raw
// byte or, in UTF-8 mode 1005, a two-byte UTF-8 character; SGR 1006 and
// urxvt 1015: CSI with decimal parameters) and sequences introduced by
// 8-bit C1 bytes (CSI 0x9B, SS3 0x8F, the string starts).
//
// Where the terminal speaks the kitty keyboard protocol ("disambiguate
// escape codes" pushed), Esc, Alt+key and Ctrl+key come as CSI code;mods u:
// a lone ESC byte is then only ever the start of a sequence, so no timeout
// can split a key.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "console/device.hpp"
#include "console/key.hpp"
#include "keys/utf8.hpp"

namespace console::tty {

// The terminal's answer to a cursor position request (CSI 6n).
struct CursorReport {
  int row = 0;
  int col = 0;
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// The terminal's answer to the keyboard protocol query (CSI ? u).
struct KeyboardFlags {
  int flags = 0;
  friend bool operator==(const KeyboardFlags&, const KeyboardFlags&) = default;
};

using Input = std::variant<Key, CursorReport, KeyboardFlags>;

class KeyDecoder {
 public:
  static constexpr Duration kEscWait = std::chrono::milliseconds(25);
  static constexpr Duration kSequenceWait = std::chrono::milliseconds(500);

  void feed(std::uint8_t byte, Duration now, std::vector<Input>& out);
  void feed(std::string_view bytes, Duration now, std::vector<Input>& out);

  // When the pending bytes must be settled if nothing more arrives; none
  // when nothing is pending.
  std::optional<Duration> deadline() const;
  // Settles the pending bytes if their deadline has passed by `now`.
  void expire(Duration now, std::vector<Input>& out);
  // Forgets any pending bytes.
  void reset();

  // While set, CSI row;col R with a row other than 1 is a cursor report
  // (a modified F3 is always CSI 1;mods R).
  void expectCursorReport(bool on) { expectReport_ = on; }
  // While set, CSI ? flags u is the answer to the keyboard protocol query.
  void expectKeyboardFlags(bool on) { expectFlags_ = on; }
  // The terminal reports keys by the kitty protocol: a lone ESC is dropped
  // after kSequenceWait instead of becoming the Esc key after kEscWait.
  void keyReports(bool on) { keyReports_ = on; }

 private:
  enum class State { kGround, kEsc, kCsi, kCsiLinux, kSs3, kString, kStringEsc, kUtf8, kMouse };
  static constexpr int kMouseValues = 3;  // after ESC [ M: button, column, row
  static constexpr int kMaxParams = 8;

  void ground(std::uint8_t byte, std::vector<Input>& out);
  void escape(std::uint8_t byte, std::vector<Input>& out);
  void csi(std::uint8_t byte, std::vector<Input>& out);
  void ss3(std::uint8_t byte, std::vector<Input>& out);
  void string(std::uint8_t byte, std::vector<Input>& out);
  void utf8(std::uint8_t byte, std::vector<Input>& out);
  void mouse(std::uint8_t byte, std::vector<Input>& out);
  void parameter(std::uint8_t byte);
  void startSequence(State state);
  void abortAndReplay(std::uint8_t byte, std::vector<Input>& out);
  void finishCsi(char final, std::vector<Input>& out);
  void finishSs3(char final, std::vector<Input>& out);
  void finishKeyReport(int code, int mods, std::vector<Input>& out);
  int param(int i, int fallback) const;

  State state_ = State::kGround;
  bool alt_ = false;      // ESC ESC: the sequence that follows is Alt+key
  bool private_ = false;  // CSI < = > ? ...: a reply, never a key
  bool intermediate_ = false;
  bool subParameter_ = false;  // after ':' (kitty), ignored
  int paramCount_ = 0;
  std::array<int, kMaxParams> params_{};
  bool anyBytes_ = false;   // a CSI/SS3 with something after its introducer
  bool c1_ = false;         // introduced by an 8-bit byte: never Alt+[ or Alt+O
  int mouseLeft_ = 0;       // values of an X10 mouse report not yet begun
  bool mouseLead_ = false;  // a value's UTF-8 lead byte seen, its second byte due
  Utf8Reader utf8_;         // the character being read
  Duration last_{0};
  Duration stringStart_{0};
  bool expectReport_ = false;
  bool expectFlags_ = false;
  bool keyReports_ = false;
};

}  // namespace console::tty
