// Idles in the console's key poll on the terminal device for N seconds
// (default 10): readKey(0), present, readKey(wait), over and over, as the
// finance program's polling loop does while nobody types. The wait starts
// at 5 ms and doubles after each empty poll up to MAX_MS (default 5: a
// fixed 5 ms wait). Its CPU time is read by the parent (render_measure.sh)
// through getrusage of the child.
//   idle_probe [SECONDS] [MAX_MS]
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "console/screen.hpp"
#include "console/terminal.hpp"

int main(int argc, char** argv) {
  using std::chrono::milliseconds;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const milliseconds longest(argc > 2 ? std::atoi(argv[2]) : 5);
  return console::runOnTerminal([&](console::Device& device) {
    console::Screen screen;
    screen.writeText("idle");
    const auto end = device.now() + std::chrono::duration_cast<console::Duration>(
                                        std::chrono::duration<double>(seconds));
    milliseconds wait(5);
    while (device.now() < end) {
      if (device.readKey(console::Duration{0})) continue;
      device.present(screen);
      if (device.readKey(wait)) {
        wait = milliseconds(5);
      } else {
        wait = std::min(longest, wait * 2);
      }
    }
  });
}
