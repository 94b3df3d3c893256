/*
 * Finds and reads compiled terminfo entries from disk to learn a terminal's line-drawing strings.
 * findTerminfoEntry walks the folders that terminfoFolders lists and keeps the first candidate
 * file small enough to be an entry. layoutOf checks the entry's header and locates the string
 * offsets and the string table. terminfoString then pulls one capability through them, and
 * lineDrawingOfEntry combines four such capabilities. Each step checks its reads against the
 * entry's size, so a short or malformed entry yields none.
 */
#include "terminal/terminfo.hpp"

#include <array>
#include <cstdio>
#include <fstream>

namespace console::tty {
namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kWideNumbersMagic = 01036;
constexpr std::size_t kHeaderBytes = 12;
// Entries are at most 32 KiB (the extended format's limit); more is no entry.
constexpr std::size_t kMaxEntryBytes = 32768;
constexpr std::string_view kSystemFolder = "/usr/share/terminfo";

// Two little-endian bytes read as signed: FE FF gives 0xFFFE, then -2. This is how absent
// capabilities and bad sizes show up as negative. The caller must keep at + 1 inside `b`.
int signed16(std::string_view b, std::size_t at) {
  const int value = static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
  return value >= 0x8000 ? value - 0x10000 : value;
}

// Where the string offsets and the string table lie in an entry.
struct Layout {
  // Byte offset of the first string offset; each offset is two bytes.
  std::size_t offsets = 0;
  int strings = 0;
  std::size_t table = 0;
  std::size_t tableBytes = 0;
};

std::optional<Layout> layoutOf(std::string_view entry) {
  if (entry.size() < kHeaderBytes) return std::nullopt;
  const int magic = signed16(entry, 0);
  if (magic != kLegacyMagic && magic != kWideNumbersMagic) return std::nullopt;
  const std::size_t numberBytes = magic == kLegacyMagic ? 2 : 4;
  std::array<int, 5> sizes{};  // names, booleans, numbers, strings, table
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    sizes[i] = signed16(entry, 2 + 2 * i);
    if (sizes[i] < 0) return std::nullopt;
  }
  // With names 10 and booleans 3: 12 + 13 = 25, padded to 26. Five legacy numbers then give 36,
  // and four string offsets put the table at 44.
  std::size_t at = kHeaderBytes + static_cast<std::size_t>(sizes[0] + sizes[1]);
  at += at % 2;
  at += static_cast<std::size_t>(sizes[2]) * numberBytes;
  Layout layout{at, sizes[3], at + 2 * static_cast<std::size_t>(sizes[3]),
                static_cast<std::size_t>(sizes[4])};
  // The offsets lie before the table, so a table that fits means they fit too; sizes are at most
  // 32767, so the sum cannot overflow.
  if (layout.table + layout.tableBytes > entry.size()) return std::nullopt;
  return layout;
}

// Refusing slashes, dots and NULs keeps each built path to one file directly inside a subfolder. A
// non-empty name also guarantees that term[0] exists.
bool plainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // Reads one byte past the limit, so an oversized file shows as got > kMaxEntryBytes and is
  // refused rather than cut short; an empty file is refused too.
  std::string bytes(kMaxEntryBytes + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto got = static_cast<std::size_t>(file.gcount());
  if (got == 0 || got > kMaxEntryBytes) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::optional<std::string> terminfoString(std::string_view entry, int index) {
  const std::optional<Layout> layout = layoutOf(entry);
  if (!layout || index < 0 || index >= layout->strings) return std::nullopt;
  const int offset = signed16(entry, layout->offsets + 2 * static_cast<std::size_t>(index));
  if (offset < 0 || static_cast<std::size_t>(offset) >= layout->tableBytes) return std::nullopt;
  const std::string_view table = entry.substr(layout->table, layout->tableBytes);
  // A string runs to its NUL; a table with no NUL after the offset is malformed.
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(table.substr(static_cast<std::size_t>(offset), end - offset));
}

std::optional<LineDrawing> lineDrawingOfEntry(std::string_view entry) {
  const auto acsc = terminfoString(entry, kAcsChars);
  const auto enter = terminfoString(entry, kEnterAltCharset);
  const auto exit = terminfoString(entry, kExitAltCharset);
  if (!acsc || !enter || !exit) return std::nullopt;
  // enacs is optional and passed as empty when absent, unlike the other three.
  return lineDrawingOf(*acsc, *enter, *exit, terminfoString(entry, kEnableAcs).value_or(""));
}

std::vector<std::string> terminfoFolders(const char* terminfo, const char* home,
                                         const char* terminfoDirs) {
  std::vector<std::string> folders;
  if (terminfo && *terminfo) folders.emplace_back(terminfo);
  if (home && *home) folders.push_back(std::string(home) + "/.terminfo");
  if (terminfoDirs && *terminfoDirs) {
    const std::string_view dirs = terminfoDirs;
    std::size_t start = 0;
    // Using <= keeps a trailing empty element: "a:" yields a, then /usr/share/terminfo. The loop
    // ends when start steps past the size.
    while (start <= dirs.size()) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string_view::npos) end = dirs.size();
      const std::string_view dir = dirs.substr(start, end - start);
      folders.emplace_back(dir.empty() ? kSystemFolder : dir);
      start = end + 1;
    }
  }
  for (const char* dir : {"/etc/terminfo", "/lib/terminfo"}) folders.emplace_back(dir);
  folders.emplace_back(kSystemFolder);
  return folders;
}

std::optional<std::string> findTerminfoEntry(std::string_view term,
                                             const std::vector<std::string>& folders) {
  if (!plainFileName(term)) return std::nullopt;
  std::array<char, 3> hex{};
  std::snprintf(hex.data(), hex.size(), "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& folder : folders) {
    // Each folder is tried with the letter subfolder, then the hex one ("xterm": x/xterm,
    // 78/xterm), before moving to the next folder.
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex.data())}) {
      std::string path = folder;
      path.append(1, '/').append(sub).append(1, '/').append(term);
      if (auto entry = readSmallFile(path)) return entry;
    }
  }
  return std::nullopt;
}

}  // namespace console::tty
