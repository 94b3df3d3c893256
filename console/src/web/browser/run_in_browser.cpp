// Running a program in the web page: the browser device in place of the
// terminal, and the page's chooser once the program has ended.
#include <string>

#include "console/failure.hpp"
#include "console/terminal.hpp"
#include "web/browser/browser_device.hpp"
#include "web/browser/page_bridge.hpp"

namespace console {

int runOnTerminal(const std::function<void(Device&)>& program) {
  int status = 0;
  std::string message;
  try {
    web::BrowserDevice device;
    program(device);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const Failure& failure) {
    status = 1;
    message = "Failure " + std::to_string(failure.number()) + ": " + failure.text();
  }
  web::pageEnded(status, message.c_str());
  return status;
}

}  // namespace console
