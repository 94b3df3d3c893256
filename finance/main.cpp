// finance: the VANTRIX finance calculator on the terminal.
#include <chrono>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "finance_program.hpp"

namespace {

// The program only polls for keys; a key ends the wait at once, so a long
// wait costs no response time and keeps the idle program near zero CPU
// (measured in tmux: about 0.7% with 5 ms, under 0.05% from 50 ms up).
constexpr auto kPollWait = std::chrono::milliseconds(100);

}  // namespace

int main() {
  return console::runOnTerminal([](console::Device& device) {
    console::Console con(
        device,
        {.wrap = console::WrapRule::kAtOnce, .moduleName = "FINANCE", .pollWait = kPollWait});
    finance::FinanceProgram(con).run();
  });
}
