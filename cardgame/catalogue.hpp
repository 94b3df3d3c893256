#pragma once
// The 52 cards: card indexes, card codes and card descriptors.
//
// A card descriptor is a 7-character text: card code (rank letter, suit
// letter), face character, suit digit (code of the suit character), colour
// digit (foreground of the card's marks), points (two digits).
#include <array>
#include <string>
#include <string_view>

namespace cardgame {

inline constexpr int kCardsInDeck = 52;
inline constexpr int kRanks = 13;

using RankLetters = std::array<std::string, kRanks>;

// The list the rank letter table is filled from at the start of every game.
inline constexpr std::string_view kRankLetterList = " A, 2, 3, 4, 5, 6, 7, 8, 9, T, J, Q, K";

// Every card descriptor, clubs, diamonds, hearts, spades, each from two to
// king and then the ace.
inline constexpr std::array<std::string_view, kCardsInDeck> kCatalogue = {
    "2C25002", "3C35003", "4C45004", "5C55005", "6C65006", "7C75007", "8C85008", "9C95009",
    "TCT5010", "JCJ5015", "QCQ5025", "KCK5035", "ACA5001", "2D24402", "3D34403", "4D44404",
    "5D54405", "6D64406", "7D74407", "8D84408", "9D94409", "TDT4410", "JDJ4415", "QDQ4425",
    "KDK4435", "ADA4401", "2H23402", "3H33403", "4H43404", "5H53405", "6H63406", "7H73407",
    "8H83408", "9H93409", "THT3410", "JHJ3415", "QHQ3425", "KHK3435", "AHA3401", "2S26002",
    "3S36003", "4S46004", "5S56005", "6S66006", "7S76007", "8S86008", "9S96009", "TST6010",
    "JSJ6015", "QSQ6025", "KSK6035", "ASA6001",
};

// The rank letter table: the items of kRankLetterList, split at the commas,
// each without the blank in front of it.
RankLetters fillRankLetters();

// The card code of a card index 1-52: rank letter, then suit letter (suit
// (index - 1) / 13: hearts, diamonds, clubs, spades). Failure 5 outside 1-52.
std::string cardCode(int index, const RankLetters& rankLetters);

// The catalogue entry whose first two characters are `code`; Failure 5 if none.
std::string descriptorOf(std::string_view code);

// The points a descriptor's last two characters spell.
int pointsOf(std::string_view descriptor);

}  // namespace cardgame
