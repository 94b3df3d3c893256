#pragma once
// The PC text palette by name: foregrounds 0-15, backgrounds 0-7 (the bright
// forms, 8-15, are foregrounds only).
namespace console::colour {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kWhite = 7;
inline constexpr int kGrey = 8;
inline constexpr int kBrightBlue = 9;
inline constexpr int kBrightGreen = 10;
inline constexpr int kBrightCyan = 11;
inline constexpr int kBrightRed = 12;
inline constexpr int kBrightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;

}  // namespace console::colour
