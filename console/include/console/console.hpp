#pragma once
// The console: the operations both programs call. It changes the screen
// model and lets the device show it whenever the program waits (a key poll
// that finds nothing, line entry, a pause, a tone that waits for the last).
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/device.hpp"
#include "console/failure.hpp"
#include "console/key.hpp"
#include "console/screen.hpp"

namespace console {

class Single;

struct ConsoleSettings {
  WrapRule wrap = WrapRule::kAtOnce;
  // The module name shown in the failure report.
  std::string moduleName = "PROGRAM";
  // How long an empty key poll may wait for a key before it answers empty.
  // A key ends the wait at once; while polls keep coming back empty the
  // wait doubles up to pollWaitMax (or the device's idlePollWait, if longer),
  // so a polling loop idles near zero CPU.
  Duration pollWait = std::chrono::milliseconds(5);
  Duration pollWaitMax = std::chrono::milliseconds(100);
  // Ctrl+Break (character 3) typed while a beep or tone waits for the last
  // to end stops the program with "*Break*" instead of reaching a key poll.
  bool breakDuringSoundWait = false;
};

class Console {
 public:
  static constexpr double kTicksPerSecond = 18.2;
  static constexpr double kBeepHertz = 800;
  // Shorter than the 33 ms between keys of a held key's auto-repeat (30 a
  // second), so a held refused key never waits for the last key's beep.
  static constexpr Duration kBeepLength = std::chrono::milliseconds(20);
  // Keys typed ahead while a beep waits for the last one (refused keys
  // coming faster than they are refused) are held, at most this many; when
  // more come the oldest give way, so the latest keys (an Esc after a paste
  // of refused ones) survive, and a full queue of refused keys costs at most
  // this many beeps: 0.16 s to catch up, well inside the 0.3 s in which a
  // person sees the screen keep up. A person types far fewer keys in the
  // 20 ms of a beep.
  static constexpr std::size_t kTypedAheadMax = 8;
  static constexpr int kKeyTexts = 10;
  static constexpr std::size_t kKeyTextMax = 15;

  Console(Device& device, ConsoleSettings settings = {});
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The screen model, to read; only the console's operations change it.
  const Screen& screen() const { return screen_; }

  // Screen operations (see Screen for their rules).
  void clearScreen();
  void moveCursor(std::optional<int> row, std::optional<int> col = {},
                  std::optional<int> visible = {}, std::optional<int> first = {},
                  std::optional<int> last = {}) {
    screen_.moveCursor(row, col, visible, first, last);
  }
  void setColours(std::optional<int> foreground, std::optional<int> background = {}) {
    screen_.setColours(foreground, background);
  }
  void writeText(std::string_view s);  // code 7 in it beeps
  void endLine() { screen_.endLine(); }
  void writeBlanks(int n) { screen_.writeBlanks(n); }
  void tabTo(int n) { screen_.tabTo(n); }
  // The number text of x and one blank, as one item of write text.
  void writeNumber(const Single& x);
  void writeNumber(float x);  // the card game's IEEE single values

  // The next key as text: empty when none is waiting, one character, or
  // the character 0 and the scan code of an extended key.
  std::string keyPoll();
  // The next key, waiting as long as it takes (line entry, "press any key").
  Key waitKey();
  // Line entry: the prompt, "? ", an edited line, its one item.
  std::string lineEntry(std::string_view prompt);

  void beep();
  void tone(double hertz, double ticks);

  void labelLineOff();
  void setLabelLine(bool on);
  void setKeyText(int n, std::string_view text);

  // Shows the screen, then waits `length` in real time.
  void pause(Duration length);
  // Throws away every key typed ahead, expanded key texts included.
  void discardTypedAhead();
  // Seconds since midnight, for seeding.
  double secondsSinceMidnight() { return device_.secondsSinceMidnight(); }

  // Ends the program with status 0 (throws ProgramEnd).
  [[noreturn]] void endProgram(int status = 0);
  // The report of a failure no trap caught, "Hit any key to return to
  // system", and the end of the program (status 1).
  [[noreturn]] void failureReport(const Failure& failure);
  // "Hit any key to return to system", the pause, the wait for one key,
  // and the end of the program with `status`.
  [[noreturn]] void returnToSystem(int status);
  // Replaces this program by the program file `path` (see startProgram in
  // console/program_start.hpp); returns only by throwing its Failure.
  [[noreturn]] void startProgram(const std::string& path);

  static constexpr Duration kReportPause = std::chrono::milliseconds(600);

 private:
  std::optional<Key> nextKey(Duration timeout);
  void drawLabelLine();
  bool waitForTone();
  void holdAllTypedAhead();
  void holdTypedAhead(Key key);
  [[noreturn]] void breakDuringSoundWait();
  void soundBells();

  Device& device_;
  ConsoleSettings settings_;
  Screen screen_;
  std::array<std::string, kKeyTexts> keyTexts_{};
  std::deque<std::uint8_t> expansion_;  // characters of a function key's text
  std::deque<Key> typedAhead_;          // keys read during a sound wait, bounded
  Duration toneEnd_{0};
  Duration pollWait_;  // the next empty poll's wait
};

}  // namespace console
