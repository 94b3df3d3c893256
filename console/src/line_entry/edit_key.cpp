#include "edit_key.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace console {
namespace {

using ch::ctrl;

// The control characters that line entry gives a meaning; every other code
// is a character to type.
constexpr std::array<std::pair<std::uint8_t, EditKey>, 18> kControls{{
    {ctrl('B'), EditKey::kWordLeft},
    {ch::kCtrlC, EditKey::kBreak},  // and Ctrl+Break
    {ctrl('E'), EditKey::kEraseToEnd},
    {ctrl('F'), EditKey::kWordRight},
    {ctrl('G'), EditKey::kRefuse},
    {ch::kBackspace, EditKey::kBackspace},  // and Ctrl+H
    {ch::kTab, EditKey::kTab},              // and Ctrl+I
    {ctrl('J'), EditKey::kNothing},
    {ctrl('K'), EditKey::kHome},
    {ctrl('L'), EditKey::kRefuse},
    {ch::kEnter, EditKey::kEnter},  // and Ctrl+M
    {ctrl('N'), EditKey::kEnd},
    {ctrl('R'), EditKey::kInsert},
    {ctrl('T'), EditKey::kLabelLine},
    {ctrl('U'), EditKey::kClear},
    {ch::kEsc, EditKey::kClear},
    {ctrl('\\'), EditKey::kRight},
    {ctrl(']'), EditKey::kLeft},
}};

constexpr std::array<std::pair<std::uint8_t, EditKey>, 9> kExtended{{
    {scan::kHome, EditKey::kHome},
    {scan::kLeft, EditKey::kLeft},
    {scan::kRight, EditKey::kRight},
    {scan::kEnd, EditKey::kEnd},
    {scan::kIns, EditKey::kInsert},
    {scan::kDel, EditKey::kDelete},
    {scan::kCtrlLeft, EditKey::kWordLeft},
    {scan::kCtrlRight, EditKey::kWordRight},
    {scan::kCtrlEnd, EditKey::kEraseToEnd},
}};

// The function keys, ignored: runs of consecutive scan codes.
struct CodeRun {
  std::uint8_t first;
  std::uint8_t last;
};
constexpr std::array<CodeRun, 3> kFunctionKeys{{
    {scan::kF1, scan::kF10},
    {scan::kShiftF1, scan::kAltF10},  // Shift, Ctrl and Alt with F1-F10
    {scan::kF11, scan::kAltF12},      // F11 and F12, alone and with each
}};

bool isFunctionKey(std::uint8_t code) {
  return std::any_of(kFunctionKeys.begin(), kFunctionKeys.end(),
                     [code](const CodeRun& run) { return code >= run.first && code <= run.last; });
}

template <std::size_t N>
EditKey lookUp(const std::array<std::pair<std::uint8_t, EditKey>, N>& table, std::uint8_t code,
               EditKey otherwise) {
  const auto* found = std::find_if(table.begin(), table.end(),
                                   [code](const auto& entry) { return entry.first == code; });
  return found == table.end() ? otherwise : found->second;
}

}  // namespace

EditKey editKeyOf(Key key) {
  if (!key.extended) return lookUp(kControls, key.code, EditKey::kType);
  if (isFunctionKey(key.code)) return EditKey::kIgnore;
  return lookUp(kExtended, key.code, EditKey::kRefuse);
}

}  // namespace console
