#pragma once
// Taking the Windows console and giving it back: the input and output modes,
// the active screen buffer, the cursor and the colours as the program found
// them come back on every way out, once: the normal end and the failure
// report (the device's destructor), Ctrl+Break and the console window
// closing (a console control handler), and a crash (the unhandled exception
// filter and SIGABRT). Code pages are never changed: text goes in and out
// as UTF-16.
#include <windows.h>

namespace console::windows::hold {

// The console's state as found, noted once; false when standard input is
// no console. Installs the handlers.
bool take(HANDLE input, HANDLE output);

// Input in the programs' raw form: no line editing, no echo, no processed
// input (Ctrl+C is a key; one still sent as an event is typed as the key),
// no mouse; window size changes reported. The program's screen buffer
// `screen` made the active one.
void enter(HANDLE screen);

// Gives the console back as it was found; later calls do nothing until
// enter() is called again.
void restoreOnce();

// While another program runs on the console, Ctrl+C and Ctrl+Break are its
// business: they no longer end this one.
void lend(bool lent);

// Removes the handlers (the device's end).
void release();

}  // namespace console::windows::hold
