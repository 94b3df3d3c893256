// The page's way into the key mapping: it writes a keydown event's code and
// key (or pasted text) into a buffer here and asks for the PC key(s).
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "keys/cp437.hpp"
#include "web/key_event.hpp"

namespace {

constexpr std::size_t kTextSize = 4096;
// The bridge to the page, like the signal bridge on a terminal: the page
// writes NUL-terminated UTF-8 here; calls never nest.
std::array<char, kTextSize> text{};
std::array<int, kTextSize> keys{};

int packed(console::Key k) {
  return (k.extended ? 256 : 0) + k.code;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* vx_text_buffer() {
  return text.data();
}
EMSCRIPTEN_KEEPALIVE int vx_text_buffer_size() {
  return static_cast<int>(kTextSize);
}

// `text` holds code NUL key NUL; the result is extended * 256 + code, or -1.
EMSCRIPTEN_KEEPALIVE int vx_key_of_event(int shift, int ctrl, int alt) {
  const std::string_view code(text.data());
  const std::string_view key(text.data() + code.size() + 1);
  const auto k = console::web::keyOfEvent(code, key, {shift != 0, ctrl != 0, alt != 0});
  return k ? packed(*k) : -1;
}

// `text` holds pasted text; the keys are left in the array returned by
// vx_pasted_keys, their count is the result.
EMSCRIPTEN_KEEPALIVE int vx_keys_of_text() {
  const auto list = console::web::keysOfText(std::string_view(text.data()));
  const std::size_t n = std::min(list.size(), keys.size());
  for (std::size_t i = 0; i < n; ++i) keys[i] = packed(list[i]);
  return static_cast<int>(n);
}
EMSCRIPTEN_KEEPALIVE int* vx_pasted_keys() {
  return keys.data();
}

// The Unicode character code page 437 shows for `code`, for the test view.
EMSCRIPTEN_KEEPALIVE int vx_glyph(int code) {
  return static_cast<int>(console::tty::glyphOf(static_cast<std::uint8_t>(code)));
}
}
