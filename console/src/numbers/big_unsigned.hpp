#pragma once
// BigUnsigned: a whole number of up to kBits bits, for the exact decimal
// and binary conversions. Only the operations those need.
#include <array>
#include <compare>
#include <cstdint>

namespace console {

class BigUnsigned {
 public:
  // Enough for a 801-digit text over 10^851, scaled by 2^55.
  static constexpr int kBits = 3200;

  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);
  // Copies only the limbs in use (the rest are never read).
  BigUnsigned(const BigUnsigned& other);
  BigUnsigned& operator=(const BigUnsigned& other);

  BigUnsigned& operator+=(const BigUnsigned& other);
  // Needs *this >= other.
  BigUnsigned& operator-=(const BigUnsigned& other);
  BigUnsigned& operator<<=(int bits);
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend);  // *this * factor + addend
  void multiplyByPowerOfFive(int n);
  void multiplyByPowerOfTen(int n);
  // floor(*this / divisor) for a non-zero divisor; returns the remainder.
  std::uint32_t divideBy(std::uint32_t divisor);

  int bitLength() const;
  bool isZero() const { return size_ == 0; }
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) { return a <=> b == 0; }

  // floor(*this / divisor), leaving the remainder in *this; needs the
  // quotient below 2^quotientBits (at most 64) and a non-zero divisor.
  std::uint64_t divideSmallQuotient(const BigUnsigned& divisor, int quotientBits);

 private:
  static constexpr int kLimbBits = 32;
  static constexpr int kLimbs = kBits / kLimbBits;
  void shiftRightOne();
  void trim();
  void push(std::uint32_t limb);
  bool fitsSixtyFourBits() const { return size_ <= 2; }
  std::uint64_t low64() const;

  // Least significant first; only the first size_ limbs hold a value, so a
  // small number costs no clearing of the rest.
  std::array<std::uint32_t, kLimbs> limbs_;
  int size_ = 0;  // limbs in use, top one non-zero
};

}  // namespace console
