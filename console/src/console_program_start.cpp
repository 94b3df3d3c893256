// Console::startProgram on its own, so that only a program that starts
// another links the platform's program start.
#include "console/console.hpp"
#include "console/program_start.hpp"

namespace console {

void Console::startProgram(const std::string& path) {
  console::startProgram(device_, screen_, path);
}

}  // namespace console
