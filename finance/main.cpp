// finance: the VANTRIX finance calculator on the terminal.
#include "console/console.hpp"
#include "console/terminal.hpp"
#include "finance_program.hpp"

int main() {
  return console::runOnTerminal([](console::Device& device) {
    console::Console con(device, {.wrap = console::WrapRule::kAtOnce,
                                  .moduleName = "FINANCE",
                                  .breakDuringSoundWait = true});
    // run is declared never to return; the program ends through the endProgram call in programEnd.
    finance::FinanceProgram(con).run();
  });
}
