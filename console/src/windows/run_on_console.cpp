// Running a program on the Windows console: the console device in place of
// the terminal's, and the console given back on every way out.
#include <windows.h>

#include <cstdio>

#include "console/failure.hpp"
#include "console/terminal.hpp"
#include "platform/program_name.hpp"
#include "windows/console_device.hpp"

namespace console {
namespace {

// The screen buffer active now, whatever standard output is.
HANDLE activeScreenBuffer() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int runOnTerminal(const std::function<void(Device&)>& program) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const HANDLE output = GetConsoleMode(input, &mode) ? activeScreenBuffer() : INVALID_HANDLE_VALUE;
  if (output == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "%s: standard input is not a console\n", platform::programName());
    return 1;
  }
  int status = 0;
  try {
    windows::ConsoleDevice device(input, output);
    try {
      program(device);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    device.finish();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const Failure& failure) {
    // The device is gone, so the console is back as it was.
    std::fprintf(stderr, "Failure %d: %s\n", failure.number(), failure.text().c_str());
    status = 1;
  }
  CloseHandle(output);
  return status;
}

}  // namespace console
