/*
 * Chooses between UTF-8 and 7-bit output from the locale's codeset. For 7-bit output, it clears
 * ambiguousWide and takes line-drawing characters from the terminal's terminfo entry, found
 * through the TERMINFO, HOME and TERMINFO_DIRS folders, when one exists.
 */
#include "terminal/charset.hpp"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

#include "terminal/terminfo.hpp"

namespace console::tty {

bool isUtf8Name(const char* codeset) {
  if (codeset == nullptr) return false;
  std::string name;
  for (const char* c = codeset; *c; ++c) {
    // Hyphens and underscores are dropped and case is folded, so "UTF-8", "utf_8" and "utf8" all
    // match.
    if (*c != '-' && *c != '_')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name == "utf8";
}

bool localeIsUtf8() {
#if __has_include(<langinfo.h>)
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // setlocale's returned string may be overwritten by the next call, so the old name is copied
  // before the environment's locale is switched in.
  const std::string before = current ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;  // a locale not installed: C
  const bool utf8 = isUtf8Name(::nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, before.c_str());
  return utf8;
#else
  // Without langinfo.h the codeset cannot be read, so UTF-8 is assumed.
  return true;
#endif
}

void learnCharset(TermCaps& caps, const char* term) {
  caps.sevenBit = !localeIsUtf8();
  if (!caps.sevenBit || term == nullptr) return;
  caps.ambiguousWide = false;
  const auto folders =
      terminfoFolders(std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS"));
  const auto entry = findTerminfoEntry(term, folders);
  if (!entry) return;
  if (auto lines = lineDrawingOfEntry(*entry)) caps.lines = std::move(*lines);
}

}  // namespace console::tty
