#pragma once
// A recorded session: the frames a program presented, in order, as a file
// the replay programs read. Each frame is the 25x80 cells (code, attribute)
// followed by the cursor: row, column, shown, first and last scan line.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr std::size_t kFrameBytes = kRows * kCols * 2 + 5;

struct RecordedFrame {
  std::vector<std::uint8_t> cells;  // code, attribute per cell, row by row
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  int shapeFirst = 12;
  int shapeLast = 13;

  std::uint8_t code(int row, int col) const { return cells[((row - 1) * kCols + col - 1) * 2]; }
  std::uint8_t attr(int row, int col) const { return cells[((row - 1) * kCols + col - 1) * 2 + 1]; }
  friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

inline bool writeFrames(const std::string& path, const std::vector<RecordedFrame>& frames) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const RecordedFrame& fr : frames) {
    std::vector<std::uint8_t> bytes = fr.cells;
    for (int v :
         {fr.cursorRow, fr.cursorCol, fr.cursorVisible ? 1 : 0, fr.shapeFirst, fr.shapeLast})
      bytes.push_back(static_cast<std::uint8_t>(v));
    ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  return std::fclose(f) == 0 && ok;
}

inline std::optional<std::vector<RecordedFrame>> readFrames(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<RecordedFrame> frames;
  std::vector<std::uint8_t> bytes(kFrameBytes);
  std::size_t n = 0;
  while ((n = std::fread(bytes.data(), 1, bytes.size(), f)) == bytes.size()) {
    RecordedFrame fr;
    fr.cells.assign(bytes.begin(), bytes.begin() + kRows * kCols * 2);
    const std::uint8_t* tail = bytes.data() + kRows * kCols * 2;
    fr.cursorRow = tail[0];
    fr.cursorCol = tail[1];
    fr.cursorVisible = tail[2] != 0;
    fr.shapeFirst = tail[3];
    fr.shapeLast = tail[4];
    frames.push_back(std::move(fr));
  }
  std::fclose(f);
  if (n != 0) return std::nullopt;  // a torn last frame: not a frame file
  return frames;
}

}  // namespace bench
