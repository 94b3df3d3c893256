#include "console/console.hpp"

#include <algorithm>
#include <cmath>

#include "console/number_text.hpp"
#include "screen_access.hpp"

namespace console {
namespace {

// How long waitKey blocks in one call to the device; any key ends it at once.
constexpr Duration kLongWait = std::chrono::hours(1);
// The most keys one beep takes from the device after its wait, one
// terminal input buffer's worth, so that a flood cannot hold it there.
constexpr std::size_t kDrainMax = 4096;

static_assert(Console::kTypedAheadMax * Console::kBeepLength <= std::chrono::milliseconds(200),
              "a full queue of refused keys is worked off within a fifth of a second");

std::string keyText(Key key) {
  if (key.extended) return std::string{'\0', static_cast<char>(key.code)};
  return std::string(1, static_cast<char>(key.code));
}

bool isFunctionKey(Key key) {
  return key.extended && key.code >= scan::kF1 && key.code <= scan::kF10;
}

}  // namespace

Console::Console(Device& device, ConsoleSettings settings)
    : device_(device),
      settings_(std::move(settings)),
      screen_(settings_.wrap),
      pollWait_(settings_.pollWait) {}

void Console::clearScreen() {
  screen_.clear();
  if (screen_.labelLineOn()) drawLabelLine();
}

void Console::writeText(std::string_view s) {
  screen_.writeText(s);
  soundBells();
}

void Console::writeNumber(const Single& x) {
  writeText(numberText(x) + ' ');
}
void Console::writeNumber(float x) {
  writeText(numberText(x) + ' ');
}

// ---- keyboard -------------------------------------------------------------

std::optional<Key> Console::nextKey(Duration timeout) {
  if (expansion_.empty()) {
    std::optional<Key> key;
    if (typedAhead_.empty()) {
      key = device_.readKey(timeout);
    } else {
      key = typedAhead_.front();
      typedAhead_.pop_front();
    }
    if (!key || !isFunctionKey(*key)) return key;
    const std::string& text = keyTexts_[key->code - scan::kF1];
    if (text.empty()) return key;
    expansion_.assign(text.begin(), text.end());
  }
  const std::uint8_t c = expansion_.front();
  expansion_.pop_front();
  return Key::character(c);
}

std::string Console::keyPoll() {
  std::optional<Key> key = nextKey(Duration::zero());
  if (!key) {
    device_.present(screen_);
    key = nextKey(pollWait_);
  }
  if (!key) {
    const Duration longest =
        std::max({settings_.pollWaitMax, settings_.pollWait, device_.idlePollWait()});
    pollWait_ = std::min(pollWait_ * 2, longest);
    return std::string();
  }
  pollWait_ = settings_.pollWait;
  return keyText(*key);
}

Key Console::waitKey() {
  if (std::optional<Key> key = nextKey(Duration::zero())) return *key;
  device_.present(screen_);
  for (;;) {
    if (std::optional<Key> key = nextKey(kLongWait)) return *key;
  }
}

void Console::discardTypedAhead() {
  expansion_.clear();
  typedAhead_.clear();
  device_.discardTypedAhead();
}

// ---- sound ----------------------------------------------------------------

// Waits for the last beep or tone to end; false when it had ended. Where
// Ctrl+Break stops the program, keys are read as they come meanwhile.
bool Console::waitForTone() {
  if (device_.now() >= toneEnd_) return false;
  device_.present(screen_);
  if (!settings_.breakDuringSoundWait) {
    device_.sleepUntil(toneEnd_);
    return true;
  }
  for (Duration now = device_.now(); now < toneEnd_; now = device_.now()) {
    if (std::optional<Key> key = device_.readKey(toneEnd_ - now)) holdTypedAhead(*key);
  }
  return true;
}

// Takes every key typed so far from the device into the bounded queue.
void Console::holdAllTypedAhead() {
  for (std::size_t n = 0; n < kDrainMax; ++n) {
    const std::optional<Key> key = device_.readKey(Duration::zero());
    if (!key) return;
    holdTypedAhead(*key);
  }
}

void Console::holdTypedAhead(Key key) {
  if (settings_.breakDuringSoundWait && key == Key::character(ch::kCtrlC)) breakDuringSoundWait();
  if (typedAhead_.size() == kTypedAheadMax) typedAhead_.pop_front();
  typedAhead_.push_back(key);
}

void Console::breakDuringSoundWait() {
  endLine();
  writeText("*Break* at address " + illegalFunctionCall().address());
  endLine();
  device_.present(screen_);
  endProgram(1);
}

// A beep that has to wait for the last one is refusing keys faster than
// they can be refused: the keys typed by then go to the bounded queue, so
// the program drops the oldest instead of beeping through them all.
void Console::beep() {
  if (waitForTone()) holdAllTypedAhead();
  device_.bell(kBeepHertz, kBeepLength);
  toneEnd_ = device_.now() + kBeepLength;
}

// The bells that text written since the last call has rung, one beep each.
void Console::soundBells() {
  for (std::size_t n = ScreenAccess(screen_).takeBells(); n > 0; --n) beep();
}

void Console::tone(double hertz, double ticks) {
  if (!(hertz >= 37 && hertz <= 32767) || !(ticks >= 0 && ticks <= 65535)) {
    throw illegalFunctionCall();
  }
  waitForTone();
  const auto length = Duration(std::llround(ticks / kTicksPerSecond * 1e6));
  device_.tone(hertz, length);
  toneEnd_ = device_.now() + length;
}

// ---- function keys ---------------------------------------------------------

void Console::labelLineOff() {
  ScreenAccess(screen_).setLabelLine(false);
}

void Console::setLabelLine(bool on) {
  ScreenAccess(screen_).setLabelLine(on);
  if (on) drawLabelLine();
}

void Console::setKeyText(int n, std::string_view text) {
  if (n < 1 || n > kKeyTexts) throw illegalFunctionCall();
  keyTexts_[n - 1] = std::string(text.substr(0, kKeyTextMax));
  if (screen_.labelLineOn()) drawLabelLine();
}

// Row 25 as ten entries of eight columns: the key number, then the first six
// characters of its text in reverse colours. The cursor does not move.
void Console::drawLabelLine() {
  const int row = screen_.row();
  const int col = screen_.col();
  const int foreground = screen_.foreground();
  const int background = screen_.background();
  const ScreenAccess access(screen_);
  access.placeCursor(Screen::kRows, 1);
  for (int n = 1; n <= kKeyTexts; ++n) {
    std::string label = keyTexts_[n - 1].substr(0, 6);
    label.resize(6, ' ');
    screen_.setColours(foreground, background);
    for (char c : std::to_string(n % 10)) access.putGlyph(static_cast<std::uint8_t>(c));
    screen_.setColours(background & 7, foreground & 7);
    for (char c : label) access.putGlyph(static_cast<std::uint8_t>(c));
    screen_.setColours(foreground, background);
    if (n < kKeyTexts) access.putGlyph(' ');
  }
  screen_.setColours(foreground, background);
  access.placeCursor(row, col);
}

// ---- time and ends -----------------------------------------------------------

void Console::pause(Duration length) {
  device_.present(screen_);
  device_.sleepUntil(device_.now() + length);
}

// The last frame reaches the terminal before the end.
void Console::endProgram(int status) {
  device_.present(screen_);
  throw ProgramEnd{status};
}

void Console::failureReport(const Failure& failure) {
  endLine();
  writeText(failure.text());
  writeText(" in ");
  writeText("module ");
  std::string module = settings_.moduleName;
  if (module.size() < 8) module.resize(8, ' ');
  writeText(module);
  writeText(" at address ");
  writeText(failure.address());
  endLine();
  returnToSystem(1);
}

void Console::returnToSystem(int status) {
  endLine();
  writeText("Hit any key to return to system");
  pause(kReportPause);
  discardTypedAhead();
  waitKey();
  endLine();
  device_.present(screen_);
  endProgram(status);
}

}  // namespace console
