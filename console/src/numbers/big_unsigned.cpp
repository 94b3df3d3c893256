/*
 * Holds a whole number as base-2^32 limbs in a fixed array, with size_ counting the limbs in use
 * and zero meaning size_ 0. Growth goes through push, which throws once all kLimbs are full.
 * Comparison and bitLength rely on the arithmetic trimming away zero top limbs. The multiply,
 * shift and add steps build exact numerators and divisors. divideSmallQuotient then takes out a
 * quotient of at most 64 bits, either by restoring division or directly in 64 bits when both sides
 * fit in two limbs.
 */
#include "numbers/big_unsigned.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace console {
namespace {

// 5^14 is above 2^32, so thirteen fives are the most one multiplyAdd can take.
constexpr std::uint32_t kFiveToThirteen = 1'220'703'125;  // the largest power of 5 below 2^32

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
  // Takes 32 bits at a time, low limb first; zero pushes nothing. For example, 2^32 pushes 0 and
  // then 1.
  for (; value != 0; value >>= kLimbBits) push(static_cast<std::uint32_t>(value));
}

BigUnsigned::BigUnsigned(const BigUnsigned& other) : size_(other.size_) {
  std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
}

BigUnsigned& BigUnsigned::operator=(const BigUnsigned& other) {
  size_ = other.size_;
  std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
  return *this;
}

std::uint64_t BigUnsigned::low64() const {
  std::uint64_t value = 0;
  // Limbs beyond the second are shifted out, so callers use this only when fitsSixtyFourBits
  // holds.
  for (int i = size_ - 1; i >= 0; --i)
    value = (value << kLimbBits) | limbs_[static_cast<std::size_t>(i)];
  return value;
}

void BigUnsigned::push(std::uint32_t limb) {
  // The callers' sizes are bounded well inside kBits; running past it would
  // be a fault in the conversions, not something input can cause.
  if (size_ == kLimbs) throw std::length_error("BigUnsigned: too many bits");
  limbs_[static_cast<std::size_t>(size_++)] = limb;
}

void BigUnsigned::trim() {
  while (size_ > 0 && limbs_[static_cast<std::size_t>(size_ - 1)] == 0) --size_;
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other) {
  std::uint64_t carry = 0;
  // Limbs past this number's size are appended by push as the loop reaches them, which raises
  // size_ so the later i < size_ tests see them; each sum is below 2^33, so carry is 0 or 1.
  int n = std::max(size_, other.size_);
  for (int i = 0; i < n; ++i) {
    auto at = static_cast<std::size_t>(i);
    std::uint64_t sum =
        carry + (i < size_ ? limbs_[at] : 0) + (i < other.size_ ? other.limbs_[at] : 0);
    if (i < size_) {
      limbs_[at] = static_cast<std::uint32_t>(sum);
    } else {
      push(static_cast<std::uint32_t>(sum));
    }
    carry = sum >> kLimbBits;
  }
  if (carry != 0) push(static_cast<std::uint32_t>(carry));
  return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other) {
  std::uint32_t borrow = 0;
  for (int i = 0; i < size_; ++i) {
    auto at = static_cast<std::size_t>(i);
    // The borrow is folded into the subtrahend, which can reach 2^32; the difference truncated to
    // 32 bits is the limb modulo 2^32.
    std::uint64_t subtrahend = std::uint64_t{i < other.size_ ? other.limbs_[at] : 0u} + borrow;
    borrow = limbs_[at] < subtrahend ? 1 : 0;
    limbs_[at] = static_cast<std::uint32_t>(limbs_[at] - subtrahend);
  }
  trim();
  return *this;
}

BigUnsigned& BigUnsigned::operator<<=(int bits) {
  if (size_ == 0 || bits == 0) return *this;
  // Shifting by 40 bits gives whole 1 and part 8: each limb moves up one limb and eight bits, and
  // its top eight bits spill into the limb above.
  int whole = bits / kLimbBits;
  int part = bits % kLimbBits;
  int oldSize = size_;
  for (int i = 0; i < whole + 1; ++i) push(0);
  // From the top down, each limb's spill is ORed into a limb already written (or a pushed zero)
  // before its own low part is stored. No source limb is overwritten before it is read.
  for (int i = oldSize - 1; i >= 0; --i) {
    std::uint64_t wide = std::uint64_t{limbs_[static_cast<std::size_t>(i)]} << part;
    const std::size_t low = static_cast<std::size_t>(i) + static_cast<std::size_t>(whole);
    limbs_[low + 1] |= static_cast<std::uint32_t>(wide >> kLimbBits);
    limbs_[low] = static_cast<std::uint32_t>(wide);
  }
  for (int i = 0; i < whole; ++i) limbs_[static_cast<std::size_t>(i)] = 0;
  trim();
  return *this;
}

void BigUnsigned::shiftRightOne() {
  for (int i = 0; i < size_; ++i) {
    auto at = static_cast<std::size_t>(i);
    std::uint32_t next = i + 1 < size_ ? limbs_[at + 1] : 0;
    limbs_[at] = (limbs_[at] >> 1) | (next << (kLimbBits - 1));
  }
  trim();
}

void BigUnsigned::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  // Starting the carry at the addend lets an empty number become the addend itself.
  std::uint64_t carry = addend;
  for (int i = 0; i < size_; ++i) {
    auto at = static_cast<std::size_t>(i);
    std::uint64_t product = std::uint64_t{limbs_[at]} * factor + carry;
    limbs_[at] = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) push(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::multiplyByPowerOfFive(int n) {
  for (; n >= 13; n -= 13) multiplyAdd(kFiveToThirteen, 0);
  std::uint32_t rest = 1;
  // The remaining 0 to 12 fives fit in 32 bits, at most 5^12 = 244140625.
  for (; n > 0; --n) rest *= 5;
  multiplyAdd(rest, 0);
}

void BigUnsigned::multiplyByPowerOfTen(int n) {
  multiplyByPowerOfFive(n);
  *this <<= n;
}

std::uint32_t BigUnsigned::divideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  // The running remainder stays below the divisor, so remainder * 2^32 + limb fits in 64 bits and
  // each partial quotient fits in one limb.
  for (int i = size_ - 1; i >= 0; --i) {
    auto at = static_cast<std::size_t>(i);
    std::uint64_t part = (remainder << kLimbBits) | limbs_[at];
    limbs_[at] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  trim();
  return static_cast<std::uint32_t>(remainder);
}

int BigUnsigned::bitLength() const {
  if (size_ == 0) return 0;
  return (size_ - 1) * kLimbBits + std::bit_width(limbs_[static_cast<std::size_t>(size_ - 1)]);
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  // Because top limbs are non-zero, more limbs always means a larger number.
  if (a.size_ != b.size_) return a.size_ <=> b.size_;
  for (int i = a.size_ - 1; i >= 0; --i) {
    auto at = static_cast<std::size_t>(i);
    if (a.limbs_[at] != b.limbs_[at]) return a.limbs_[at] <=> b.limbs_[at];
  }
  return std::strong_ordering::equal;
}

std::uint64_t BigUnsigned::divideSmallQuotient(const BigUnsigned& divisor, int quotientBits) {
  if (fitsSixtyFourBits() && divisor.fitsSixtyFourBits()) {  // the usual sizes
    std::uint64_t n = low64();
    std::uint64_t d = divisor.low64();
    *this = BigUnsigned(n % d);
    return n / d;
  }
  // The divisor is aligned with the quotient's top bit, subtracted wherever it fits, and halved
  // for each lower bit. Since the quotient is below 2^quotientBits, what stays in *this is the
  // remainder.
  BigUnsigned shifted = divisor;
  shifted <<= quotientBits - 1;
  std::uint64_t quotient = 0;
  for (int bit = quotientBits - 1; bit >= 0; --bit) {
    if (*this >= shifted) {
      *this -= shifted;
      quotient |= std::uint64_t{1} << bit;
    }
    shifted.shiftRightOne();
  }
  return quotient;
}

}  // namespace console
