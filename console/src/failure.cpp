/*
 * Builds failures from a number, a message and a source place. The place is reduced to a 32-bit
 * hash, which address() shows as two four-digit hex halves.
 */
#include "console/failure.hpp"

#include <cstdio>
#include <string_view>

namespace console {
namespace {

// A stable 32-bit code for a source place (FNV-1a of file and line), shown
// as the failure's address.
std::uint32_t placeCode(const Place& where) {
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  for (char c : std::string_view(where.file)) mix(static_cast<unsigned char>(c));
  for (std::uint32_t line = where.line; line != 0; line >>= 8) mix(line & 0xff);
  return hash;
}

}  // namespace

Failure::Failure(int number, std::string text, Place where)
    : number_(number), text_(std::move(text)), location_(placeCode(where)) {}

std::string Failure::address() const {
  char buffer[16];
  // A hash of 0x1234ABCD prints as 1234:ABCD; those nine characters and the terminator fit in 16.
  std::snprintf(buffer, sizeof buffer, "%04X:%04X", static_cast<unsigned>(location_ >> 16),
                static_cast<unsigned>(location_ & 0xffff));
  return buffer;
}

Failure illegalFunctionCall(Place where) {
  return Failure(kIllegalFunctionCall, "Illegal function call", where);
}
Failure overflow(Place where) {
  return Failure(kOverflow, "Overflow", where);
}
Failure divisionByZero(Place where) {
  return Failure(kDivisionByZero, "Division by zero", where);
}

}  // namespace console
