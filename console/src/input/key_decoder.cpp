#include "input/key_decoder.hpp"

#include <algorithm>

#include "keys/key_table.hpp"
#include "keys/typed_character.hpp"

namespace console::tty {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kBelByte = 0x07;
// 8-bit C1 introducers: CSI, SS3, and the string starts DCS, SOS, OSC, PM, APC.
constexpr std::uint8_t kCsiByte = 0x9B;
constexpr std::uint8_t kSs3Byte = 0x8F;
constexpr std::array<std::uint8_t, 5> kStringBytes = {0x90, 0x98, 0x9D, 0x9E, 0x9F};
constexpr int kEscCode = 27;
constexpr int kEnterCode = 13;
constexpr int kTabCode = 9;
// Kitty numbers its keys without a character (F13, Caps Lock, media keys)
// in this private-use block; those not in its table are no PC keys.
constexpr int kFirstKittyFunctionalCode = 57344;
constexpr int kLastKittyFunctionalCode = 63743;
constexpr int kBackspaceCode = ch::kDelete;
constexpr int kMaxParamValue = 65535;
// A typed NUL (Ctrl+Space, Ctrl+@) is the PC's extended code 3.
constexpr Key kNulKey = Key::scan(scan::kCtrlSpace);

bool isFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
bool isParameter(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool isIntermediate(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}

// A control or ASCII byte as the PC key it stands for.
Key keyOfByte(std::uint8_t b) {
  if (b == 0x00) return kNulKey;
  if (b == ch::kDelete || b == ch::kBackspace) return Key::character(ch::kBackspace);
  if (b == 0x0A || b == 0x0D) return Key::character(ch::kEnter);
  return Key::character(b);
}

bool isTwoByteLead(std::uint8_t b) {
  return b >= 0xC2 && b <= 0xDF;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Duration now, std::vector<Input>& out) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c), now, out);
}

void KeyDecoder::feed(std::uint8_t byte, Duration now, std::vector<Input>& out) {
  last_ = now;
  switch (state_) {
    case State::kGround:
      ground(byte, out);
      break;
    case State::kEsc:
      escape(byte, out);
      break;
    case State::kCsi:
    case State::kCsiLinux:
      csi(byte, out);
      break;
    case State::kSs3:
      ss3(byte, out);
      break;
    case State::kString:
    case State::kStringEsc:
      string(byte, out);
      break;
    case State::kUtf8:
      utf8(byte, out);
      break;
    case State::kMouse:
      mouse(byte, out);
      break;
  }
}

std::optional<Duration> KeyDecoder::deadline() const {
  switch (state_) {
    case State::kGround:
      return std::nullopt;
    case State::kEsc:
      return last_ + (keyReports_ ? kSequenceWait : kEscWait);
    case State::kString:
    case State::kStringEsc:
      return stringStart_ + kSequenceWait;
    default:
      return last_ + kSequenceWait;
  }
}

void KeyDecoder::expire(Duration now, std::vector<Input>& out) {
  const auto due = deadline();
  if (!due || now < *due) return;
  if (state_ == State::kEsc) {
    // With key reports on, Esc comes as CSI 27 u: a lone ESC byte is junk.
    if (!keyReports_) {
      out.emplace_back(Key::character(ch::kEsc));
      if (alt_) out.emplace_back(Key::character(ch::kEsc));
    }
  } else if ((state_ == State::kCsi || state_ == State::kSs3) && !anyBytes_ && !c1_) {
    // Esc [ or Esc O and nothing more: Alt+[ or Alt+O.
    if (auto k = altKey(state_ == State::kCsi ? '[' : 'o')) out.emplace_back(*k);
  }
  reset();
}

void KeyDecoder::reset() {
  state_ = State::kGround;
  alt_ = false;
  startSequence(State::kGround);
}

void KeyDecoder::startSequence(State state) {
  state_ = state;
  private_ = false;
  intermediate_ = false;
  subParameter_ = false;
  anyBytes_ = false;
  c1_ = false;
  mouseLeft_ = 0;
  mouseLead_ = false;
  paramCount_ = 0;
  params_.fill(0);
}

void KeyDecoder::ground(std::uint8_t byte, std::vector<Input>& out) {
  if (byte == kEscByte) {
    state_ = State::kEsc;
    alt_ = false;
  } else if (byte < 0x80) {
    out.emplace_back(keyOfByte(byte));
  } else if (byte == kCsiByte || byte == kSs3Byte) {
    startSequence(byte == kCsiByte ? State::kCsi : State::kSs3);
    alt_ = false;
    c1_ = true;
  } else if (std::find(kStringBytes.begin(), kStringBytes.end(), byte) != kStringBytes.end()) {
    alt_ = false;
    stringStart_ = last_;
    state_ = State::kString;
  } else if (Utf8Reader::isLead(byte)) {
    utf8_.begin(byte);
    state_ = State::kUtf8;
  }
  // Stray continuation bytes and impossible leads are dropped.
}

void KeyDecoder::escape(std::uint8_t byte, std::vector<Input>& out) {
  switch (byte) {
    case kEscByte:
      // Esc Esc: either Esc typed twice or Alt+ a key that sends a sequence.
      if (alt_) out.emplace_back(Key::character(ch::kEsc));
      alt_ = true;
      return;
    case '[':
      startSequence(State::kCsi);
      return;
    case 'O':
      startSequence(State::kSs3);
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      if (alt_) out.emplace_back(Key::character(ch::kEsc));
      alt_ = false;
      stringStart_ = last_;
      state_ = State::kString;
      return;
    default:
      if (alt_) out.emplace_back(Key::character(ch::kEsc));
      if (auto k = altKey(byte)) out.emplace_back(*k);
      reset();
  }
}

void KeyDecoder::csi(std::uint8_t byte, std::vector<Input>& out) {
  if (state_ == State::kCsiLinux) {
    // Linux console F1-F5: ESC [ [ A..E; anything else there is dropped.
    if (byte < 0x20 || byte >= 0x80) return abortAndReplay(byte, out);
    if (auto named = linuxFunctionKey(static_cast<char>(byte))) {
      if (auto k = pcKey(*named, alt_ ? mod::kAlt : 0)) out.emplace_back(*k);
    }
    return reset();
  }
  if (byte == '[' && !anyBytes_) {
    state_ = State::kCsiLinux;
  } else if (isParameter(byte) && !intermediate_) {
    anyBytes_ = true;
    parameter(byte);
  } else if (byte == '$' && !intermediate_ && !private_ && tildeKey(param(0, 0), '$')) {
    // rxvt ends Shift+Home etc. with '$', which the grammar calls an
    // intermediate byte.
    finishCsi('$', out);
  } else if (isIntermediate(byte)) {
    anyBytes_ = true;
    intermediate_ = true;
  } else if (isFinal(byte)) {
    finishCsi(static_cast<char>(byte), out);
  } else {
    abortAndReplay(byte, out);
  }
}

void KeyDecoder::ss3(std::uint8_t byte, std::vector<Input>& out) {
  if (isParameter(byte)) {
    anyBytes_ = true;
    parameter(byte);
  } else if (isFinal(byte)) {
    finishSs3(static_cast<char>(byte), out);
  } else if (!anyBytes_) {
    // Esc O then a control: Alt+O, then the control.
    if (auto k = altKey('o')) out.emplace_back(*k);
    abortAndReplay(byte, out);
  } else {
    abortAndReplay(byte, out);
  }
}

void KeyDecoder::string(std::uint8_t byte, std::vector<Input>& out) {
  if (state_ == State::kString) {
    if (byte == kBelByte)
      reset();
    else if (byte == kEscByte)
      state_ = State::kStringEsc;
    return;
  }
  // After ESC inside a string: ST ends it; anything else ends it too and
  // starts a new escape sequence, so a stray string start cannot eat keys.
  if (byte == '\\') return reset();
  reset();
  state_ = State::kEsc;
  escape(byte, out);
}

void KeyDecoder::utf8(std::uint8_t byte, std::vector<Input>& out) {
  if (!Utf8Reader::isContinuation(byte)) return abortAndReplay(byte, out);
  if (!utf8_.add(byte)) return;
  if (const auto c = utf8_.character()) {
    if (const auto key = keyOfTypedChar(*c)) out.emplace_back(*key);
  }
  reset();
}

// One byte of an X10 mouse report. In mode 1005 a value of 96 or more
// (byte 0x80 and up) comes as two UTF-8 bytes; without it, as one raw byte.
// A lead byte followed by a continuation byte is one value; followed by
// anything else, the lead was a raw value and the byte starts the next.
void KeyDecoder::mouse(std::uint8_t byte, std::vector<Input>& out) {
  if (mouseLead_) {
    mouseLead_ = false;
    if (Utf8Reader::isContinuation(byte)) {
      if (mouseLeft_ == 0) reset();
      return;
    }
    if (mouseLeft_ == 0) return abortAndReplay(byte, out);
  }
  --mouseLeft_;
  if (isTwoByteLead(byte)) {
    mouseLead_ = true;
  } else if (mouseLeft_ == 0) {
    reset();
  }
}

void KeyDecoder::parameter(std::uint8_t byte) {
  if (byte == '<' || byte == '=' || byte == '>' || byte == '?') {
    private_ = true;
    return;
  }
  if (paramCount_ == 0) paramCount_ = 1;
  if (byte == ';') {
    ++paramCount_;
    subParameter_ = false;
  } else if (byte == ':') {
    subParameter_ = true;
  } else if (byte >= '0' && byte <= '9' && !subParameter_ && paramCount_ <= kMaxParams) {
    int& p = params_[paramCount_ - 1];
    p = std::min(p * 10 + (byte - '0'), kMaxParamValue);
  }
}

int KeyDecoder::param(int i, int fallback) const {
  if (i < 0 || i >= paramCount_ || i >= kMaxParams || params_[i] == 0) return fallback;
  return params_[i];
}

void KeyDecoder::abortAndReplay(std::uint8_t byte, std::vector<Input>& out) {
  reset();
  ground(byte, out);
}

void KeyDecoder::finishCsi(char final, std::vector<Input>& out) {
  const bool alt = alt_;
  const bool reply = private_ || intermediate_;
  const int first = param(0, 0);
  const int second = param(1, 0);
  const int mods = modifiersOf(param(1, 1)) | (alt ? mod::kAlt : 0);
  const int count = paramCount_;
  const bool flagsReply = private_ && !intermediate_ && final == 'u' && expectFlags_;
  reset();
  if (flagsReply) {
    out.emplace_back(KeyboardFlags{first});
    expectFlags_ = false;
    return;
  }
  if (reply) return;
  if (final == 'Z') {
    out.emplace_back(Key::scan(scan::kShiftTab));
    return;
  }
  if (final == 'R' && expectReport_ && count == 2 && first != 1) {
    out.emplace_back(CursorReport{first, second});
    return;
  }
  if (final == 'M' && count == 0 && !alt) {
    // X10 mouse report: three values follow, whatever the bytes.
    state_ = State::kMouse;
    mouseLeft_ = kMouseValues;
    return;
  }
  if (final == 'u') return finishKeyReport(first, mods, out);
  std::optional<NamedWithMods> named;
  if (final == '~' || final == '^' || final == '$' || final == '@')
    named = tildeKey(first, final);
  else
    named = csiLetterKey(final);
  if (named) {
    if (auto k = pcKey(named->key, named->mods | mods)) out.emplace_back(*k);
  }
}

// A kitty protocol key report, CSI code;mods u: the PC key a legacy
// terminal's bytes for it would have given (Ctrl+letter its control code,
// Alt+character the PC's Alt code), or none.
void KeyDecoder::finishKeyReport(int code, int mods, std::vector<Input>& out) {
  if (auto entry = kittyFunctionalKey(code)) {
    if (entry->named) {
      if (auto k = pcKey(*entry->named, mods)) out.emplace_back(*k);
    } else if ((mods & (mod::kAlt | mod::kCtrl)) == 0) {
      out.emplace_back(keyOfByte(entry->character));
    }
    return;
  }
  if (code == kTabCode && mods == mod::kShift) {
    out.emplace_back(Key::scan(scan::kShiftTab));
    return;
  }
  if (code <= 0 || code > 0x10FFFF) return;
  if (mods & mod::kAlt) {
    if (code < 0x80) {
      if (auto k = altKey(static_cast<std::uint8_t>(code))) out.emplace_back(*k);
    }
    return;
  }
  if (mods & mod::kCtrl) {
    // Ctrl+@, Ctrl+A..Z, Ctrl+[ \ ] ^ _ as their control codes, Ctrl+Space
    // as NUL, Ctrl+Enter and Ctrl+Backspace as the keys themselves.
    if (code == ' ') {
      out.emplace_back(kNulKey);
    } else if (code == kEnterCode || code == kBackspaceCode) {
      out.emplace_back(keyOfByte(static_cast<std::uint8_t>(code)));
    } else if ((code >= '@' && code <= '_') || (code >= 'a' && code <= 'z')) {
      out.emplace_back(keyOfByte(static_cast<std::uint8_t>(code & 0x1F)));
    }
    return;
  }
  // Esc, Enter, Tab and Backspace (with Shift or alone), or a character.
  if (code == kEscCode || code == kEnterCode || code == kTabCode || code == kBackspaceCode) {
    out.emplace_back(keyOfByte(static_cast<std::uint8_t>(code)));
  } else if (mods == 0 && (code < kFirstKittyFunctionalCode || code > kLastKittyFunctionalCode)) {
    if (const auto key = keyOfTypedChar(static_cast<char32_t>(code))) out.emplace_back(*key);
  }
}

void KeyDecoder::finishSs3(char final, std::vector<Input>& out) {
  const int mods = modifiersOf(param(paramCount_ - 1, 1)) | (alt_ ? mod::kAlt : 0);
  reset();
  const auto entry = ss3Key(final);
  if (!entry) return;
  if (entry->named) {
    if (auto k = pcKey(entry->named->key, entry->named->mods | mods)) out.emplace_back(*k);
  } else if (mods == 0) {
    out.emplace_back(keyOfByte(entry->character));
  }
}

}  // namespace console::tty
