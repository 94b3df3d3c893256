#pragma once
// The calls from the program to the page that shows it (web/js/). The page
// owns the drawing, the keyboard queue, the sound and the waiting; these
// are its entry points, implemented in JavaScript.
#include <cstdint>

namespace console::web {

// The screen as the page takes it: 80x25 pairs of code and attribute, row by row.
inline constexpr int kCellBytes = 2 * 25 * 80;

// Draws `cells` (kCellBytes of them) and the cursor.
void pageShow(const std::uint8_t* cells, int row, int col, bool visible, int first, int last);
// The next typed key (extended * 256 + code), or -1 when none is waiting.
int pageTakeKey();
// Throws away every typed key not yet taken.
void pageDiscardKeys();
// Yields to the page for `ms` milliseconds, or less when `untilKey` and a key
// arrives. The program's stack is kept meanwhile (Asyncify).
void pageWait(double ms, bool untilKey);
// Plays a square wave; records it for the test view.
void pageTone(double hertz, double ms);
double pageSecondsSinceMidnight();
// The program has ended with `status`; `message` (may be empty) is shown
// on the chooser the page returns to.
void pageEnded(int status, const char* message);

}  // namespace console::web
