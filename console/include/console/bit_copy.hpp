#pragma once
// The bits of a value read as another type of the same size. std::bit_cast
// does this, but the browser build's C++ library (Emscripten's libc++) has
// none; a memcpy is portable and compiles to the same move.
#include <cstring>
#include <type_traits>

namespace console {

template <class To, class From>
To bitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace console
