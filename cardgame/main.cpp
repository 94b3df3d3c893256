// zorivan: the patience of pairs that make eleven and picture triplets.
#include "console/console.hpp"
#include "console/terminal.hpp"
#include "game_flow.hpp"

int main() {
  return console::runOnTerminal([](console::Device& device) {
    console::Console con(device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"});
    try {
      cardgame::runZorivan(con);
    } catch (const console::Failure& failure) {
      con.failureReport(failure);
    }
  });
}
