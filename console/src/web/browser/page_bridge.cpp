/*
 * Implements the page calls as JavaScript snippets, each forwarding to the Module.page object. The
 * C++ wrappers only turn bools into 0/1 and pass kCellBytes as the cell count.
 */
#include "web/browser/page_bridge.hpp"

#include <emscripten.h>

// Module.page is the page's side, handed to the program's module when the
// page creates it.
// clang-format off
EM_JS(void, vx_show, (const std::uint8_t* cells, int size, int row, int col, int visible, int first, int last), {
  Module.page.show(HEAPU8.subarray(cells, cells + size), row, col, visible !== 0, first, last);
});
EM_JS(int, vx_take_key, (), { return Module.page.takeKey(); });
EM_JS(void, vx_discard_keys, (), { Module.page.discardKeys(); });
// EM_ASYNC_JS awaits the page's promise, so the program's stack is suspended until the wait ends.
EM_ASYNC_JS(void, vx_wait, (double ms, int untilKey), { await Module.page.wait(ms, untilKey !== 0); });
EM_JS(void, vx_tone, (double hertz, double ms), { Module.page.tone(hertz, ms); });
// Local time as a fraction of seconds, e.g. 01:02:03.500 gives 3723.5.
EM_JS(double, vx_seconds_since_midnight, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
// UTF8ToString copies the message into a JavaScript string, so the caller's buffer needs to live
// only for this call.
EM_JS(void, vx_ended, (int status, const char* message), { Module.page.ended(status, UTF8ToString(message)); });
// clang-format on

namespace console::web {

void pageShow(const std::uint8_t* cells, int row, int col, bool visible, int first, int last) {
  // `cells` must hold kCellBytes bytes.
  vx_show(cells, kCellBytes, row, col, visible ? 1 : 0, first, last);
}
int pageTakeKey() {
  return vx_take_key();
}
void pageDiscardKeys() {
  vx_discard_keys();
}
void pageWait(double ms, bool untilKey) {
  vx_wait(ms, untilKey ? 1 : 0);
}
void pageTone(double hertz, double ms) {
  vx_tone(hertz, ms);
}
double pageSecondsSinceMidnight() {
  return vx_seconds_since_midnight();
}
void pageEnded(int status, const char* message) {
  vx_ended(status, message);
}

}  // namespace console::web
