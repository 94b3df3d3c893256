// Keys typed (or pasted) faster than the program takes them: the device
// holds a bounded number and leaves the rest with the terminal, which then
// holds back the sender; nothing is lost once the program reads again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "pty.hpp"
#include "terminal/tty_device.hpp"

namespace console::tty {
namespace {

using namespace std::chrono_literals;

using testing_support::Pty;

TEST(TtyDeviceKeys, APasteWhileAsleepIsHeldBackThenTakenWhole) {
  Pty pty;
  ASSERT_GE(pty.terminal, 0) << "no pseudo-terminal";
  constexpr std::size_t kPasted = 400000;
  std::atomic<std::size_t> sent = 0;
  std::size_t taken = 0;
  {
    TtyDevice device(pty.terminal, pty.terminal, TermCaps{});
    std::thread typist([&] {
      const std::string chunk(1000, 'a');
      while (sent < kPasted) {
        const ssize_t n = ::write(pty.keyboard, chunk.data(), chunk.size());
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
      }
    });
    device.sleepUntil(device.now() + 300ms);
    // The kernel buffers some (its own limits), the device a few thousand:
    // far from all of it.
    EXPECT_LT(sent.load(), kPasted / 2) << "everything was read while asleep";
    while (const std::optional<Key> key = device.readKey(200ms)) {
      if (*key == Key::character('a')) ++taken;
    }
    typist.join();
  }
  EXPECT_EQ(sent.load(), kPasted);
  EXPECT_EQ(taken, kPasted);
}

}  // namespace
}  // namespace console::tty
