// Compiled terminfo entries: both formats, the capabilities of the line-
// drawing set, the folders searched, and malformed entries that must give
// nothing rather than a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "terminal/terminfo.hpp"

namespace console::tty {
namespace {

// Appends value as two bytes, low byte first, the order compiled entries use; -1 comes out as 0xFF
// 0xFF, which the offset table uses to mark a string as absent.
void put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A compiled entry with these string capabilities: names of odd length and
// one boolean (so a pad byte follows), three numbers of 2 or 4 bytes.
std::string compiled(const std::map<int, std::string>& strings, bool wideNumbers) {
  const std::string names = "test|a test terminal";
  std::string table;
  // One offset per index up to the highest one given, so the entry holds exactly highest+1
  // strings; indices not in the map keep -1 and read as absent, and an empty map gives no strings
  // at all.
  std::vector<int> offsets(strings.empty() ? 0 : strings.rbegin()->first + 1, -1);
  for (const auto& [index, text] : strings) {
    // A string's offset is where it starts in the table, which is why the offset is taken before
    // the text and its NUL are appended.
    offsets[static_cast<std::size_t>(index)] = static_cast<int>(table.size());
    table += text;
    table += '\0';
  }
  std::string out;
  // The header is six 16-bit fields: the magic that picks 2- or 4-byte numbers, the size of the
  // names with their NUL, one boolean, three numbers, the string count and the table's size.
  put16(out, wideNumbers ? 01036 : 0432);
  put16(out, static_cast<int>(names.size() + 1));
  put16(out, 1);
  put16(out, 3);
  put16(out, static_cast<int>(offsets.size()));
  put16(out, static_cast<int>(table.size()));
  out += names;
  out += '\0';
  out += '\1';  // a boolean
  // Numbers must start at an even offset, so a NUL is padded in whenever the bytes written so far
  // are odd.
  if (out.size() % 2) out += '\0';
  for (int n = 0; n < 3; ++n) {
    put16(out, 80 + n);
    // In the wide format each number takes four bytes; the upper half is zero, so 80, 81 and 82
    // read the same in both formats.
    if (wideNumbers) put16(out, 0);
  }
  // The offsets follow the numbers, and the string table ends the entry with nothing after its
  // last NUL.
  for (const int offset : offsets) put16(out, offset);
  return out + table;
}

// This acsc pairs each line-drawing letter with the same letter, so byteOf gives a letter back
// unchanged.
const std::map<int, std::string> kXtermLike = {
    {kEnterAltCharset, "\x1b(0"},
    {kExitAltCharset, "\x1b(B"},
    {kAcsChars, "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
};

TEST(Terminfo, ReadsStringsInBothFormats) {
  for (const bool wide : {false, true}) {
    const std::string entry = compiled(kXtermLike, wide);
    EXPECT_EQ(terminfoString(entry, kEnterAltCharset), "\x1b(0") << wide;
    EXPECT_EQ(terminfoString(entry, kAcsChars), kXtermLike.at(kAcsChars)) << wide;
    EXPECT_EQ(terminfoString(entry, kEnableAcs), std::nullopt) << "past the last string";
    EXPECT_EQ(terminfoString(entry, 0), std::nullopt) << "absent";
    // With no enable string in the entry, enable comes back empty rather than the whole set being
    // refused.
    const auto lines = lineDrawingOfEntry(entry);
    ASSERT_TRUE(lines) << wide;
    EXPECT_EQ(lines->enter, "\x1b(0");
    EXPECT_EQ(lines->exit, "\x1b(B");
    EXPECT_EQ(lines->enable, "");
    EXPECT_EQ(lines->byteOf('q'), 'q');
    EXPECT_FALSE(lines->has('0')) << "not in this acsc";
  }
}

TEST(Terminfo, LineDrawingOfScreenLikeEntry) {
  // acsc is read two bytes at a time, giving q to Q, x to X and 0 to 0.
  std::map<int, std::string> strings = {{kEnterAltCharset, "\x0e"},
                                        {kExitAltCharset, "\x0f$<2>"},
                                        {kAcsChars, "qQxX00"},
                                        {kEnableAcs, "\x1b(B\x1b)0"}};
  const auto lines = lineDrawingOfEntry(compiled(strings, false));
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->exit, "\x0f") << "padding dropped";
  EXPECT_EQ(lines->enable, "\x1b(B\x1b)0");
  EXPECT_EQ(lines->byteOf('q'), 'Q');
  EXPECT_EQ(lines->byteOf('x'), 'X');
  EXPECT_TRUE(lines->has('0'));
}

// Each case lacks a usable enter string or acsc, so lineDrawingOfEntry must give nothing: no
// string at all, an empty one, one with a byte above 127, or one made of SGR sequences.
TEST(Terminfo, NoLineDrawingSet) {
  const struct {
    const char* name;
    std::map<int, std::string> strings;
  } cases[] = {
      {"no acsc", {{kEnterAltCharset, "\x0e"}, {kExitAltCharset, "\x0f"}}},
      {"no smacs", {{kExitAltCharset, "\x0f"}, {kAcsChars, "qq"}}},
      {"empty smacs", {{kEnterAltCharset, ""}, {kExitAltCharset, "\x0f"}, {kAcsChars, "qq"}}},
      {"8-bit smacs", {{kEnterAltCharset, "\x8e"}, {kExitAltCharset, "\x0f"}, {kAcsChars, "qq"}}},
      {"nothing at all", {}},
      {"chosen by SGR",
       {{kEnterAltCharset, "\x1b[11m"}, {kExitAltCharset, "\x1b[10m"}, {kAcsChars, "qq"}}},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(lineDrawingOfEntry(compiled(c.strings, false))) << c.name;
  // An 8-bit or control byte in acsc is left out, the rest kept.
  const auto lines =
      lineDrawingOf(std::string_view("q\xc4x\x07\xe2q\0zkk", 10), "\x0e", "\x0f", "");
  ASSERT_TRUE(lines);
  EXPECT_FALSE(lines->has('q'));
  EXPECT_FALSE(lines->has('x'));
  EXPECT_FALSE(lines->has('\0'));
  EXPECT_FALSE(lines->has('\xe2'));
  EXPECT_TRUE(lines->has('k'));
}

TEST(Terminfo, MalformedEntriesGiveNothing) {
  const std::string good = compiled(kXtermLike, false);
  // Each case damages the good entry in one place: bytes 0 and 1 are the magic, bytes 4 and 5 the
  // boolean count set to 0xFFFF, and the last byte is the table's final NUL, either cut off or
  // overwritten.
  std::vector<std::pair<std::string, std::string>> bad = {
      {"empty", ""},
      {"bad magic", "\x1a\x02" + good.substr(2)},
      {"negative size", good.substr(0, 4) + "\xff\xff" + good.substr(6)},
      {"table past the end", good.substr(0, good.size() - 1)},
      {"no NUL after a string", good.substr(0, good.size() - 1) + "x"},
  };
  // acsc's offset (after the header, names, boolean and numbers) far past
  // the table.
  std::string offsetPastTable = good;
  // String offsets start at 40, after 12 header bytes, 21 bytes of names with their NUL, one
  // boolean and three 2-byte numbers; each offset takes two bytes, so acsc's sits at 40 plus twice
  // its index.
  const std::size_t acscAt = 40 + 2 * kAcsChars;
  // Low byte 0 and high byte 0x7F give offset 32512, far beyond the table's length.
  offsetPastTable[acscAt] = '\0';
  offsetPastTable[acscAt + 1] = '\x7f';
  bad.emplace_back("offset past the table", offsetPastTable);
  for (const auto& [name, entry] : bad) {
    EXPECT_FALSE(terminfoString(entry, kAcsChars)) << name;
    EXPECT_FALSE(lineDrawingOfEntry(entry)) << name;
  }
  // Every prefix and random damage: never a crash (the sanitizers watch).
  for (std::size_t n = 0; n < good.size(); ++n) (void)lineDrawingOfEntry(good.substr(0, n));
  // A fixed seed makes the damaged entries the same on every run, so a crash can be repeated.
  std::mt19937 random(18);
  for (int round = 0; round < 2000; ++round) {
    std::string entry = good;
    // Four bytes are overwritten per round, at positions and with values taken from the generator;
    // one position may be hit twice.
    for (int k = 0; k < 4; ++k) entry[random() % entry.size()] = static_cast<char>(random());
    (void)lineDrawingOfEntry(entry);
  }
}

// Each test gets its own folder under the temporary directory, named from the run's random seed
// and the fixture's address, and TearDown removes it with everything in it.
class TerminfoFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() /
        ("vantrix-terminfo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Missing parent folders are made first, since entries live one folder deep, and the bytes are
  // written in binary mode.
  void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }
  std::string at(const std::string& sub) const { return (root_ / sub).string(); }
  std::filesystem::path root_;
};

TEST_F(TerminfoFolders, SearchOrder) {
  // The first argument comes first, then the second with /.terminfo added, then each
  // colon-separated entry of the third with the empty entry standing for /usr/share/terminfo, and
  // last the three fixed folders, so /usr/share/terminfo can appear twice.
  const auto folders = terminfoFolders("/t", "/h", "/a::/b");
  const std::vector<std::string> want = {"/t",
                                         "/h/.terminfo",
                                         "/a",
                                         "/usr/share/terminfo",
                                         "/b",
                                         "/etc/terminfo",
                                         "/lib/terminfo",
                                         "/usr/share/terminfo"};
  EXPECT_EQ(folders, want);
  // With all three null, only the fixed folders are left.
  EXPECT_EQ(terminfoFolders(nullptr, nullptr, nullptr).size(), 3u);
}

TEST_F(TerminfoFolders, FindsTheFirstEntryByLetterOrHex) {
  write("one/v/vtest", "first");
  write("two/76/vtest", "second");
  write("two/w/wtest", "hex-less");
  // Folders are tried in the order given: none does not exist and is skipped, and two comes before
  // one, so vtest is found under two's hex folder 76, the code of v, rather than under one's
  // letter folder.
  const std::vector<std::string> folders = {at("none"), at("two"), at("one")};
  EXPECT_EQ(findTerminfoEntry("vtest", folders), "second");
  EXPECT_EQ(findTerminfoEntry("wtest", folders), "hex-less");
  EXPECT_EQ(findTerminfoEntry("missing", folders), std::nullopt);
  // Names that are empty, are dots or hold a slash are refused outright, even where a file could
  // be reached through them.
  for (const char* name : {"", ".", "..", "../one/v/vtest", "v/vtest"})
    EXPECT_EQ(findTerminfoEntry(name, {at("one")}), std::nullopt) << name;
}

TEST_F(TerminfoFolders, OversizedOrEmptyFilesAreNoEntries) {
  // Neither a file this large nor an empty one counts as an entry.
  write("big/b/big", std::string(40000, 'x'));
  write("empty/e/empty", "");
  EXPECT_EQ(findTerminfoEntry("big", {at("big")}), std::nullopt);
  EXPECT_EQ(findTerminfoEntry("empty", {at("empty")}), std::nullopt);
}

}  // namespace
}  // namespace console::tty
