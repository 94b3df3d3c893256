// Starting another program from the web page: the page holds only these
// two programs, so a hand-over ends this one and the page says why.
#include "console/program_start.hpp"

#include "console/failure.hpp"
#include "web/browser/page_bridge.hpp"

namespace console {

void startProgram(Device& device, const Screen& screen, const std::string& path) {
  device.present(screen);
  const std::string message =
      path + " is the suite's menu program; it is not part of this web page.";
  web::pageEnded(0, message.c_str());
  throw ProgramEnd{0};
}

}  // namespace console
