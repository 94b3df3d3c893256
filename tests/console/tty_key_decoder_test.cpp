// The key decoder: what each terminal family sends, split reads, Esc timing
// on an injected clock, and sequences it does not know.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "input/key_decoder.hpp"
#include "keys/key_table.hpp"

namespace console::tty {
namespace {

using std::chrono::milliseconds;

// Shorthands for expected keys: ch for a character code, sc for an extended key given by its scan
// code.
Key ch(std::uint8_t c) {
  return Key::character(c);
}
Key sc(std::uint8_t s) {
  return Key::scan(s);
}

// Drops every input that is not a Key, such as cursor reports and keyboard flags, and keeps the
// keys in order.
std::vector<Key> keysOf(const std::vector<Input>& inputs) {
  std::vector<Key> keys;
  for (const auto& in : inputs) {
    if (const Key* k = std::get_if<Key>(&in)) keys.push_back(*k);
  }
  return keys;
}

// All bytes at once, then long enough silence to settle anything pending.
std::vector<Key> decode(std::string_view bytes) {
  KeyDecoder d;
  std::vector<Input> out;
  // Fed at time zero, then expired at 2000 ms, far past any wait, so a lone Esc is settled and a
  // half sequence dropped before the keys are taken.
  d.feed(bytes, Duration{0}, out);
  d.expire(milliseconds(2000), out);
  return keysOf(out);
}

// Extended keys are prefixed with "0,", so comparing these strings compares kind and code. For
// example, {sc(72), ch('a')} gives "0,72 97 ".
std::string show(const std::vector<Key>& keys) {
  std::string s;
  for (const auto& k : keys) s += (k.extended ? "0," : "") + std::to_string(k.code) + " ";
  return s;
}

struct Row {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// Each row is decoded by a fresh decoder, so no state carries from one row to the next; the row's
// name labels any failure.
void expectRows(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    EXPECT_EQ(show(decode(row.bytes)), show(row.keys)) << row.name;
  }
}

// The parameter after the semicolon is 1 plus the modifier bits: 2 Shift, 3 Alt, 5 Ctrl. A key
// with no PC Shift form (Up) falls back to the plain key, and Ctrl+Shift is taken as Ctrl. The
// a-acute character maps to its code-page code 0xA0, not to Alt+a.
TEST(TtyKeyDecoder, XtermNormalMode) {
  expectRows({
      {"F1", "\x1bOP", {sc(59)}},
      {"F4", "\x1bOS", {sc(62)}},
      {"F5", "\x1b[15~", {sc(63)}},
      {"F10", "\x1b[21~", {sc(68)}},
      {"F11", "\x1b[23~", {sc(133)}},
      {"F12", "\x1b[24~", {sc(134)}},
      {"Up", "\x1b[A", {sc(72)}},
      {"Down", "\x1b[B", {sc(80)}},
      {"Right", "\x1b[C", {sc(77)}},
      {"Left", "\x1b[D", {sc(75)}},
      {"Home", "\x1b[H", {sc(71)}},
      {"End", "\x1b[F", {sc(79)}},
      {"PgUp", "\x1b[5~", {sc(73)}},
      {"PgDn", "\x1b[6~", {sc(81)}},
      {"Ins", "\x1b[2~", {sc(82)}},
      {"Del", "\x1b[3~", {sc(83)}},
      {"Ctrl+Left", "\x1b[1;5D", {sc(115)}},
      {"Ctrl+Right", "\x1b[1;5C", {sc(116)}},
      {"Ctrl+Home", "\x1b[1;5H", {sc(119)}},
      {"Ctrl+End", "\x1b[1;5F", {sc(117)}},
      {"Ctrl+PgUp", "\x1b[5;5~", {sc(132)}},
      {"Ctrl+PgDn", "\x1b[6;5~", {sc(118)}},
      {"Ctrl+Up", "\x1b[1;5A", {sc(141)}},
      {"Ctrl+Del", "\x1b[3;5~", {sc(147)}},
      {"Shift+Up is Up", "\x1b[1;2A", {sc(72)}},
      {"Shift+F1", "\x1b[1;2P", {sc(84)}},
      {"Ctrl+F1", "\x1b[1;5P", {sc(94)}},
      {"Alt+F1", "\x1b[1;3P", {sc(104)}},
      {"Shift+F5", "\x1b[15;2~", {sc(88)}},
      {"Ctrl+F10", "\x1b[21;5~", {sc(103)}},
      {"Alt+F10", "\x1b[21;3~", {sc(113)}},
      {"Shift+F12", "\x1b[24;2~", {sc(136)}},
      {"Shift+Tab", "\x1b[Z", {sc(15)}},
      {"Ctrl+Shift+Left ranks Ctrl", "\x1b[1;6D", {sc(115)}},
      {"Alt+Left", "\x1b[1;3D", {sc(155)}},
      {"Alt+a as UTF-8 a-acute", "\xc3\xa1", {ch(0xA0)}},
  });
}

// In application mode, keypad keys come back as the characters they type, and the older form with
// the modifier after O (ESC O 5 P) still reads as Ctrl+F1.
TEST(TtyKeyDecoder, XtermApplicationMode) {
  expectRows({
      {"Up", "\x1bOA", {sc(72)}},
      {"Left", "\x1bOD", {sc(75)}},
      {"Home", "\x1bOH", {sc(71)}},
      {"End", "\x1bOF", {sc(79)}},
      {"keypad Enter", "\x1bOM", {ch(13)}},
      {"keypad 7", "\x1bOw", {ch('7')}},
      {"keypad minus", "\x1bOm", {ch('-')}},
      {"old-style modified SS3 F1", "\x1bO5P", {sc(94)}},
  });
}

// tmux's LF for keypad Enter and DEL for Backspace become the PC's Enter (13) and Backspace (8).
TEST(TtyKeyDecoder, TmuxAndScreen) {
  expectRows({
      {"Home", "\x1b[1~", {sc(71)}},
      {"End", "\x1b[4~", {sc(79)}},
      {"keypad Enter is LF", "\n", {ch(13)}},
      {"C-End", "\x1b[1;5F", {sc(117)}},
      {"BTab", "\x1b[Z", {sc(15)}},
      {"BSpace", "\x7f", {ch(8)}},
      {"Escape then text", "\x1b", {ch(27)}},
  });
}

// kitty's lock bits in the modifier are ignored (129 reads as plain F3), and colon sub-parameters
// after a modifier are skipped, so 5:1 is Ctrl.
TEST(TtyKeyDecoder, VteAndKitty) {
  expectRows({
      {"VTE F1", "\x1bOP", {sc(59)}},
      {"VTE Ctrl+Ins", "\x1b[2;5~", {sc(146)}},
      {"VTE Shift+PgUp on the alternate screen", "\x1b[5;2~", {sc(73)}},
      {"kitty F3 with lock bits", "\x1b[13;129~", {sc(61)}},
      {"kitty colon sub-parameters", "\x1b[1;5:1D", {sc(115)}},
  });
}

// rxvt marks Ctrl with a ^ final and Shift with $ or a lower-case final, and sends Alt as an extra
// ESC in front of the whole sequence.
TEST(TtyKeyDecoder, Rxvt) {
  expectRows({
      {"F1", "\x1b[11~", {sc(59)}},
      {"F4", "\x1b[14~", {sc(62)}},
      {"Home", "\x1b[7~", {sc(71)}},
      {"End", "\x1b[8~", {sc(79)}},
      {"Ctrl+Home", "\x1b[7^", {sc(119)}},
      {"Ctrl+End", "\x1b[8^", {sc(117)}},
      {"Ctrl+Left", "\x1bOd", {sc(115)}},
      {"Ctrl+Right", "\x1bOc", {sc(116)}},
      {"Shift+Up", "\x1b[a", {sc(72)}},
      {"Shift+Home", "\x1b[7$", {sc(71)}},
      {"Ctrl+F1", "\x1b[11^", {sc(94)}},
      {"Shift+F5 as F15", "\x1b[28~", {sc(88)}},
      {"Ctrl+PgDn", "\x1b[6^", {sc(118)}},
      {"Alt+Left", "\x1b\x1b[D", {sc(155)}},
  });
}

// The Linux console sends F1 to F5 as ESC [ [ letter. Its F13 is read as Shift+F3 (scan 86), and
// its 0x08 from Ctrl+Backspace is plain Backspace.
TEST(TtyKeyDecoder, LinuxConsole) {
  expectRows({
      {"F1", "\x1b[[A", {sc(59)}},
      {"F5", "\x1b[[E", {sc(63)}},
      {"F6", "\x1b[17~", {sc(64)}},
      {"Home", "\x1b[1~", {sc(71)}},
      {"End", "\x1b[4~", {sc(79)}},
      {"Shift+F3 as F13", "\x1b[25~", {sc(86)}},
      {"Ctrl+Backspace", "\x08", {ch(8)}},
  });
}

// UTF-8 is mapped into the code page. Characters outside it give the kUnmappable scan code. C1
// controls, overlong forms and stray continuation bytes give nothing, and a broken sequence does
// not swallow the key after it.
TEST(TtyKeyDecoder, CharactersAndControls) {
  expectRows({
      {"printable", "aZ~", {ch('a'), ch('Z'), ch('~')}},
      {"Enter", "\r", {ch(13)}},
      {"Tab", "\t", {ch(9)}},
      {"raw-mode controls", "\x03\x13\x11\x1a", {ch(3), ch(19), ch(17), ch(26)}},
      {"Ctrl+Space is extended 3", std::string(1, '\0'), {sc(3)}},
      {"pound sign", "\xc2\xa3", {ch(0x9C)}},
      {"box drawing", "\xe2\x95\x90", {ch(0xCD)}},
      {"heart glyph", "\xe2\x99\xa5", {ch(3)}},
      {"not in the code page", "\xe2\x82\xac", {sc(scan::kUnmappable)}},
      {"emoji", "\xf0\x9f\x98\x80x", {sc(scan::kUnmappable), ch('x')}},
      {"C1 control", "\xc2\x85x", {ch('x')}},
      {"overlong encoding", "\xc0\xaf", {}},
      {"broken UTF-8 keeps the next key",
       "\xe2\x95"
       "a",
       {ch('a')}},
      {"stray continuation", "\x80\xbfq", {ch('q')}},
  });
}

// ESC before a character is Alt. Letters give the PC's Alt scan code with case ignored; an Alt
// pair with no PC key gives nothing; ESC ESC is two Esc keys.
TEST(TtyKeyDecoder, AltCharacters) {
  expectRows({
      {"Alt+a",
       "\x1b"
       "a",
       {sc(30)}},
      {"Alt+Q upper case", "\x1bQ", {sc(16)}},
      {"Alt+1",
       "\x1b"
       "1",
       {sc(120)}},
      {"Alt+Backspace", "\x1b\x7f", {sc(14)}},
      {"Alt+Enter (tmux merged Esc, Enter)", "\x1b\r", {sc(28)}},
      {"Alt+! has no PC key", "\x1b!", {}},
      {"Esc twice", "\x1b\x1b", {ch(27), ch(27)}},
      {"Esc O alone is Alt+O", "\x1bO", {sc(24)}},
  });
}

// Sequences with a known framing but an unknown meaning are consumed whole, including strings
// ended by BEL or ST, so their tails never arrive as typed text. A control byte ends an open CSI
// and is still a key. When no cursor report is awaited, CSI 1;5 R is Ctrl+F3 (scan 96).
TEST(TtyKeyDecoder, UnknownSequencesAreSwallowedWhole) {
  expectRows({
      {"unknown CSI", "\x1b[99~x", {ch('x')}},
      {"many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12q", {}},
      {"huge parameter", "\x1b[99999999999999999999~", {}},
      {"private reply", "\x1b[?2026;2$yk", {ch('k')}},
      {"device attributes", "\x1b[?64;1;2c", {}},
      {"cursor report when none expected is Ctrl+F3", "\x1b[1;5R", {sc(96)}},
      {"mouse SGR report", "\x1b[<0;10;5M", {}},
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07z", {ch('z')}},
      {"DCS ended by ST", "\x1bP>|xterm(379)\x1b\\z", {ch('z')}},
      {"string cut short by a key sequence", "\x1bPabc\x1b[A", {sc(72)}},
      {"modifyOtherKeys", "\x1b[27;5;99~", {}},
      {"CSI cut by a control", "\x1b[12\rq", {ch(13), ch('q')}},
      {"cursor style reply", "\x1b[2 q", {}},
  });
}

TEST(TtyKeyDecoder, SplitReadsJoin) {
  // Every split point of a sequence decodes the same, however late the
  // second part comes within the sequence wait.
  const std::string seq = "\x1b[1;5F";
  // Cut 1 leaves a lone ESC, whose deadline is short, so the rest comes at 20 ms. Any later cut
  // leaves a started sequence, which this test expects to still be waiting at 400 ms.
  for (std::size_t cut = 1; cut < seq.size(); ++cut) {
    KeyDecoder d;
    std::vector<Input> out;
    d.feed(std::string_view(seq).substr(0, cut), Duration{0}, out);
    d.expire(milliseconds(cut == 1 ? 20 : 400), out);
    d.feed(std::string_view(seq).substr(cut), milliseconds(cut == 1 ? 20 : 400), out);
    EXPECT_EQ(show(keysOf(out)), show({sc(117)})) << "cut after " << cut;
  }
}

TEST(TtyKeyDecoder, LoneEscIsDecidedByTheDeadline) {
  KeyDecoder d;
  std::vector<Input> out;
  d.feed(0x1B, milliseconds(100), out);
  ASSERT_TRUE(d.deadline().has_value());
  // The Esc deadline lies at most 25 ms after the byte arrived. Fed at 100 ms, it falls no later
  // than 125 ms.
  EXPECT_LE(*d.deadline() - milliseconds(100), milliseconds(25));
  // One millisecond short of the deadline settles nothing; the deadline itself turns the ESC into
  // the Esc key and clears the deadline.
  d.expire(*d.deadline() - milliseconds(1), out);
  EXPECT_TRUE(out.empty()) << "Esc settled before its deadline";
  d.expire(*d.deadline(), out);
  EXPECT_EQ(show(keysOf(out)), show({ch(27)}));
  EXPECT_FALSE(d.deadline().has_value());
  // The next bytes after the settled Esc are plain characters.
  out.clear();
  d.feed("[A", milliseconds(200), out);
  EXPECT_EQ(show(keysOf(out)), show({ch('['), ch('A')}));
}

TEST(TtyKeyDecoder, StartedSequenceWaitsLongerThenIsDropped) {
  KeyDecoder d;
  std::vector<Input> out;
  // An unfinished CSI stays pending past 100 ms, then is dropped at kSequenceWait rather than
  // leaking its bytes as keys; the next byte is decoded from a clean state.
  d.feed("\x1b[1;", Duration{0}, out);
  d.expire(milliseconds(100), out);
  EXPECT_TRUE(out.empty());
  d.expire(KeyDecoder::kSequenceWait, out);
  EXPECT_TRUE(out.empty()) << "a broken sequence leaked";
  d.feed("x", KeyDecoder::kSequenceWait, out);
  EXPECT_EQ(show(keysOf(out)), show({ch('x')}));
}

TEST(TtyKeyDecoder, CursorReportWhenExpected) {
  KeyDecoder d;
  d.expectCursorReport(true);
  std::vector<Input> out;
  // The probe asks on row 2: a report on row 1 is a modified F3 (Alt+F3).
  d.feed("a\x1b[2;3Rb\x1b[1;3R", Duration{0}, out);
  // The output holds 'a', the report, 'b' and a key. Only the first report is taken as an answer;
  // the later row-1 report falls back to Alt+F3 (scan 106).
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(std::get<CursorReport>(out[1]), (CursorReport{2, 3}));
  EXPECT_EQ(std::get<Key>(out[3]), sc(106));
}

// Mouse reports in the X10, 1005, 1015 and 1006 forms are consumed whole, even where raw
// coordinate bytes look like ESC, CSI or a UTF-8 lead byte. The 8-bit introducers 0x9B, 0x8F, 0x9D
// and 0x90 act as CSI, SS3, OSC and DCS.
TEST(TtyKeyDecoder, JunkIsConsumedWhole) {
  expectRows({
      {"X10 mouse press", "\x1b[M !!x", {ch('x')}},
      {"X10 mouse report of letters and digits", "\x1b[M#A5x", {ch('x')}},
      {"X10 mouse report holding ESC and CSI bytes", "\x1b[M\x1b[Mx", {ch('x')}},
      {"X10 mouse report cut short", "\x1b[M ", {}},
      {"X10 raw bytes past 0x7F", "\x1b[M\x80\xa0\xfex", {ch('x')}},
      {"X10 raw column that looks like a UTF-8 lead", "\x1b[M \xc3!x", {ch('x')}},
      {"X10 raw row that looks like a UTF-8 lead", "\x1b[M !\xc3x", {ch('x')}},
      {"UTF-8 (1005) column 128", "\x1b[M \xc3\xa0!x", {ch('x')}},
      {"UTF-8 (1005) column and row past 223", "\x1b[M \xc5\x8c\xc4\x9ax", {ch('x')}},
      {"UTF-8 (1005) extended button", "\x1b[M\xc2\xa0!!x", {ch('x')}},
      {"UTF-8 (1005) largest coordinates", "\x1b[M \xdf\xbf\xdf\xbfx", {ch('x')}},
      {"UTF-8 (1005) report then a key sequence", "\x1b[M \xc3\xa0\xc3\xa0\x1b[A", {sc(72)}},
      {"UTF-8 (1005) report cut short", "\x1b[M \xc3", {}},
      {"urxvt (1015) report", "\x1b[32;10;5Mx", {ch('x')}},
      {"urxvt (1015) report past 223", "\x1b[35;300;250Mx", {ch('x')}},
      {"SGR (1006) release past 223", "\x1b[<0;300;250mx", {ch('x')}},
      {"8-bit CSI with an unknown final",
       "\x9b"
       "5zx",
       {ch('x')}},
      {"8-bit CSI arrow",
       "\x9b"
       "A",
       {sc(72)}},
      {"lone 8-bit CSI", "\x9b", {}},
      {"8-bit SS3 F1", "\x8fP", {sc(59)}},
      {"8-bit OSC ended by BEL",
       "\x9d"
       "0;title\x07x",
       {ch('x')}},
      {"8-bit DCS ended by ST",
       "\x90"
       "1$r0m\x1b\\x",
       {ch('x')}},
  });
}

// Recorded from kitty with "disambiguate escape codes" pushed (CSI > 1 u).
TEST(TtyKeyDecoder, KittyKeyReports) {
  // Kitty reports are CSI code;modifiers u. Ctrl with a letter gives its control code; Alt gives
  // the PC scan code, and Ctrl+Alt counts as Alt. Keypad and function keys with private-use codes
  // map to their PC keys or to nothing; extra event-type and text fields are skipped.
  expectRows({
      {"Esc", "\x1b[27u", {ch(27)}},
      {"Shift+Esc", "\x1b[27;2u", {ch(27)}},
      {"Ctrl+C", "\x1b[99;5u", {ch(3)}},
      {"Ctrl+A with Num Lock", "\x1b[97;133u", {ch(1)}},
      {"Ctrl+Shift+Z", "\x1b[122;6u", {ch(26)}},
      {"Ctrl+[", "\x1b[91;5u", {ch(27)}},
      {"Ctrl+Space", "\x1b[32;5u", {sc(3)}},
      {"Alt+X", "\x1b[120;3u", {sc(45)}},
      {"Alt+Shift+X", "\x1b[120;4u", {sc(45)}},
      {"Ctrl+Alt+X is Alt+X", "\x1b[120;7u", {sc(45)}},
      {"Alt+1", "\x1b[49;3u", {sc(120)}},
      {"Alt+Enter", "\x1b[13;3u", {sc(28)}},
      {"Alt+Backspace", "\x1b[127;3u", {sc(14)}},
      {"Shift+Enter", "\x1b[13;2u", {ch(13)}},
      {"Ctrl+Enter", "\x1b[13;5u", {ch(13)}},
      {"Shift+Tab", "\x1b[9;2u", {sc(15)}},
      {"Ctrl+Backspace", "\x1b[127;5u", {ch(8)}},
      {"Alt+Esc has no PC key", "\x1b[27;3u", {}},
      {"Alt+e-acute has no PC key", "\x1b[233;3u", {}},
      {"e-acute", "\x1b[233u", {ch(130)}},
      {"a character not in the code page", "\x1b[8364u", {sc(scan::kUnmappable)}},
      {"keypad 7", "\x1b[57406u", {ch('7')}},
      {"keypad Enter", "\x1b[57414u", {ch(13)}},
      {"keypad Up", "\x1b[57419u", {sc(72)}},
      {"keypad Ctrl+Del", "\x1b[57426;5u", {sc(147)}},
      {"keypad Begin", "\x1b[57427~", {}},
      {"F13 has no PC key", "\x1b[57376u", {}},
      {"Caps Lock", "\x1b[57358u", {}},
      {"with event type and text", "\x1b[97:65;5:1;65u", {ch(1)}},
      {"F1", "\x1b[P", {sc(59)}},
      {"Shift+F1", "\x1b[1;2P", {sc(84)}},
      {"F3", "\x1b[13~", {sc(61)}},
      {"Ctrl+Up", "\x1b[1;5A", {sc(141)}},
      {"keyboard flags reply when none asked for", "\x1b[?1ux", {ch('x')}},
  });
}

TEST(TtyKeyDecoder, KittyFlagsReplyWhenExpected) {
  KeyDecoder d;
  d.expectKeyboardFlags(true);
  std::vector<Input> out;
  d.feed("\x1b[?0u\x1b[?1u", Duration{0}, out);
  // With a flags reply awaited, only the first reply becomes KeyboardFlags; the second is
  // swallowed like one nobody asked for, so there is a single output.
  ASSERT_EQ(out.size(), 1u) << "only the first reply answers the query";
  EXPECT_EQ(std::get<KeyboardFlags>(out[0]), KeyboardFlags{0});
}

TEST(TtyKeyDecoder, WithKeyReportsEscNeedsNoTimeout) {
  KeyDecoder d;
  d.keyReports(true);
  std::vector<Input> out;
  // An arrow split by a slow link still decodes whole.
  d.feed(0x1B, Duration{0}, out);
  // Without key reports, 300 ms would settle the ESC as the Esc key; here it is still waiting for
  // the rest of its sequence.
  d.expire(milliseconds(300), out);
  d.feed("[A", milliseconds(300), out);
  EXPECT_EQ(show(keysOf(out)), show({sc(72)}));
  // A lone ESC byte is no key; the Esc key is a report.
  out.clear();
  d.feed(0x1B, milliseconds(400), out);
  // Once kSequenceWait has passed, the lone ESC is dropped rather than delivered, because the Esc
  // key only ever arrives as CSI 27 u.
  d.expire(milliseconds(400) + KeyDecoder::kSequenceWait, out);
  EXPECT_TRUE(out.empty());
  d.feed("\x1b[27u", milliseconds(1000), out);
  EXPECT_EQ(show(keysOf(out)), show({ch(27)}));
  EXPECT_FALSE(d.deadline().has_value());
}

TEST(TtyKeyDecoder, RandomBytesNeverYieldForeignKeys) {
  std::mt19937 rng(12345);
  // Biased towards the bytes sequences are made of.
  const std::string alphabet =
      "\x1b\x1b\x1b[[O;;0123456789~^$@ABCDFHPQRSZabcdu\x07\\]P?<:\x7f\r\n\xc3\xa1\xe2\x95\x90\xf0";
  // The seed is fixed, so a failing round can be repeated. Each round is 200 bytes, with one byte
  // in four fully random and the rest drawn from the biased alphabet.
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder d;
    std::vector<Input> out;
    Duration now{0};
    for (int i = 0; i < 200; ++i) {
      const bool any = rng() % 4 == 0;
      const std::uint8_t b = any ? static_cast<std::uint8_t>(rng())
                                 : static_cast<std::uint8_t>(alphabet[rng() % alphabet.size()]);
      // Time moves 0 to 39 ms per byte, and expire runs before each feed, as a reading loop would
      // do. The Esc and sequence deadlines are therefore crossed at random points.
      now += milliseconds(rng() % 40);
      d.expire(now, out);
      d.feed(b, now, out);
    }
    d.expire(now + milliseconds(1000), out);
    // After a long silence nothing may stay pending, every output must be a Key, and an extended
    // key must carry a deliverable scan code.
    ASSERT_FALSE(d.deadline().has_value()) << "round " << round;
    for (const auto& in : out) {
      const Key* k = std::get_if<Key>(&in);
      ASSERT_NE(k, nullptr) << "round " << round;
      if (k->extended) {
        ASSERT_TRUE(isDeliverableScanCode(k->code)) << "scan " << int(k->code);
      }
    }
  }
}

}  // namespace
}  // namespace console::tty
