#pragma once
// The bytes of a cursor move, kept in place: the renderer prices far more
// moves than it sends, and a move is at most a few dozen bytes.
#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace console::tty {

class MoveBytes {
 public:
  static constexpr std::size_t kCapacity = 48;

  MoveBytes() = default;
  explicit MoveBytes(std::string_view text) { append(text); }

  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }

  MoveBytes& append(std::string_view text) {
    assert(size_ + text.size() <= kCapacity);
    for (const char c : text) bytes_[size_++] = c;
    return *this;
  }
  MoveBytes& append(std::size_t count, char c) {
    assert(size_ + count <= kCapacity);
    for (std::size_t i = 0; i < count; ++i) bytes_[size_++] = c;
    return *this;
  }
  MoveBytes& append(const MoveBytes& more) { return append(more.view()); }
  // A decimal number, as in a control sequence's parameters.
  MoveBytes& number(int n) {
    std::array<char, 12> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    while (count > 0) append(1, digits[--count]);
    return *this;
  }

  // Keeps the shorter of this and `other`; the first of equals.
  void keepShorter(const MoveBytes& other) {
    if (other.size_ < size_) *this = other;
  }

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace console::tty
