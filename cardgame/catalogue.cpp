/*
 * Maps card indexes to card codes, looks codes up in the catalogue to get descriptors, and reads a
 * descriptor's points; the rank letter table is built once and handed to cardCode.
 */
#include "catalogue.hpp"

#include "console/failure.hpp"
#include "console/number_text.hpp"

namespace cardgame {
namespace {

constexpr std::string_view kSuitLetters = "HDCS";
constexpr std::size_t kCodeLength = 2;
constexpr std::size_t kPointsAt = 5;

}  // namespace

RankLetters fillRankLetters() {
  RankLetters table{};
  std::string_view rest = kRankLetterList;
  for (std::string& entry : table) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    if (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    entry = std::string(item);
    // Once no comma is left the rest becomes empty, so any entries still unfilled stay empty
    // strings.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return table;
}

std::string cardCode(int index, const RankLetters& rankLetters) {
  if (index < 1 || index > kCardsInDeck) throw console::illegalFunctionCall();
  // Index 14 gives suit 1 and rank 0, so the code is "A" followed by 'D', which is "AD".
  const int suit = (index - 1) / kRanks;
  const int rank = (index - 1) % kRanks;
  return rankLetters[static_cast<std::size_t>(rank)] + kSuitLetters[static_cast<std::size_t>(suit)];
}

std::string descriptorOf(std::string_view code) {
  for (std::string_view entry : kCatalogue) {
    // Linear search; the first entry whose first two characters match wins.
    if (entry.substr(0, kCodeLength) == code) return std::string(entry);
  }
  throw console::illegalFunctionCall();
}

int pointsOf(std::string_view descriptor) {
  if (descriptor.size() <= kPointsAt) return 0;
  return static_cast<int>(console::textToNumber(descriptor.substr(kPointsAt)));
}

}  // namespace cardgame
