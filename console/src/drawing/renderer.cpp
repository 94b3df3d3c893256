#include "drawing/renderer.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/attempt.hpp"
#include "drawing/plain_diff.hpp"
#include "drawing/plan.hpp"
#include "drawing/seven_bit.hpp"
#include "drawing/wide_glyphs.hpp"

namespace console::tty {
namespace {

constexpr int kWindowRows = Screen::kWindowRows;

// How a frame starts: as it is, erased, or its text window scrolled.
enum class Start { kAsIs, kClear, kScroll };

// A way of drawing a frame, and when it wins.
struct Candidate {
  Start start;
  Order order;
  Colours colours;
  bool cursorLast;  // the cells around the frame's cursor drawn last
  const char* wins;

  constexpr Plan plan() const { return Plan{order, colours, cursorLast, false, std::nullopt}; }
};

constexpr bool kCursorLast = true;

// Every way tried, in this order; of equal cost the first is kept. Where
// glyphs may be drawn wide only row order without the cursor held is
// tried; after an erase, neither columns nor the cursor held pay.
constexpr auto candidates() {
  using enum Start;
  using enum Order;
  using enum Colours;
  return std::array<Candidate, 24>{{
      {kAsIs, kRows, kAsFound, false, "a few changes: reading order"},
      {kScroll, kRows, kAsFound, false, "text scrolled up: the terminal moves it"},
      {kAsIs, kRows, kAsFound, kCursorLast, "typing: drawing ends beside the cursor"},
      {kScroll, kRows, kAsFound, kCursorLast, "scrolled, and typing"},
      {kAsIs, kColours, kAsFound, false, "colours side by side: each set once"},
      {kScroll, kColours, kAsFound, false, "scrolled, colours side by side"},
      {kAsIs, kColours, kAsFound, kCursorLast, "colours side by side, and typing"},
      {kScroll, kColours, kAsFound, kCursorLast, "scrolled, colours side by side, typing"},
      {kAsIs, kColours, kCurrentFirst, false, "the colours left set are used first"},
      {kScroll, kColours, kCurrentFirst, false, "scrolled, colours left set first"},
      {kAsIs, kColours, kCurrentFirst, kCursorLast, "colours left set first, and typing"},
      {kScroll, kColours, kCurrentFirst, kCursorLast, "scrolled, colours left set first, typing"},
      {kAsIs, kColours, kFieldLast, false, "the next key typed needs no colour change"},
      {kScroll, kColours, kFieldLast, false, "scrolled, the next key needs no colours"},
      {kAsIs, kColours, kFieldLast, kCursorLast, "the next key needs no colours, typing"},
      {kScroll, kColours, kFieldLast, kCursorLast, "scrolled, next key no colours, typing"},
      {kAsIs, kColumns, kAsFound, false, "things side by side over rows: fewer moves"},
      {kScroll, kColumns, kAsFound, false, "scrolled, things side by side over rows"},
      {kAsIs, kColumns, kAsFound, kCursorLast, "side by side over rows, and typing"},
      {kScroll, kColumns, kAsFound, kCursorLast, "scrolled, side by side over rows, typing"},
      {kClear, kRows, kAsFound, false, "a new page: erased in its commonest blank"},
      {kClear, kColours, kAsFound, false, "a new page, colours side by side"},
      {kClear, kColours, kCurrentFirst, false, "a new page, colours left set first"},
      {kClear, kColours, kFieldLast, false, "a new page, the next key needs no colours"},
  }};
}
constexpr auto kCandidates = candidates();
static_assert(std::all_of(kCandidates.begin(), kCandidates.end(),
                          [](const Candidate& c) { return c.wins != nullptr; }));

bool sameRow(const TermState& st, int stateRow, const Frame& target, int targetRow) {
  for (int c = 1; c <= Frame::kCols; ++c) {
    if (!looksSame(st.at(stateRow, c), target.at(targetRow, c))) return false;
  }
  return true;
}

// How far rows 1-24 of the target moved up from what is shown: the shift
// that lines up the most rows, if it beats no shift at all.
int scrollDistance(const TermState& st, const Frame& target) {
  auto matches = [&](int k) {
    int n = 0;
    for (int r = 1; r + k <= kWindowRows; ++r) n += sameRow(st, r + k, target, r);
    return n;
  };
  int best = 0;
  int bestMatches = matches(0);
  for (int k = 1; k < kWindowRows; ++k) {
    const int m = matches(k);
    if (m > bestMatches) {
      best = k;
      bestMatches = m;
    }
  }
  return best;
}

// A screen erased first gets every glyph written again: at least a byte
// each, after the erase itself.
std::size_t clearedAtLeast(const Frame& target, const TermCaps& caps) {
  std::size_t glyphs = 4;
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) glyphs += !isBlank(target.at(r, c));
  }
  return glyphs;
}

// The bytes of the move to `spot` the frame before made, if it made one.
std::optional<std::size_t> madeBefore(const TermState& before, Spot spot) {
  for (const Jump& j : before.lastJumps) {
    if (j.to == spot) return j.bytes;
  }
  return std::nullopt;
}

// An attempt's bytes, less what its saved cursor may save the next frame:
// a place this frame and the one before both jumped to is likely to be
// jumped to again, and a DECRC there costs 2 bytes in place of the move.
// (A guess further back than one frame costs more saves than it wins.)
long costOf(const Attempt& a, const TermState& before) {
  const long bytes = static_cast<long>(a.bytes.size());
  if (!a.state.saved) return bytes;
  const Spot saved{a.state.saved->row, a.state.saved->col};
  const auto now = std::find_if(a.jumps.begin(), a.jumps.end(),
                                [&saved](const Jump& j) { return j.to == saved; });
  const std::optional<std::size_t> then = madeBefore(before, saved);
  if (now == a.jumps.end() || !then) return bytes;
  return bytes - (static_cast<long>(*then) - static_cast<long>(kRestoreBytes));
}

// Jumps whose targets are tried as places to save the cursor at.
constexpr std::size_t kSaveTries = 4;

// The search for the cheapest way to draw one frame. Nothing kept sends
// more than the plain diff (but for a cursor saved for the next frame),
// which is the answer where every way does.
class Search {
 public:
  Search(const TermState& st, const Frame& target, const TermCaps& caps)
      : st_(st),
        target_(target),
        caps_(caps),
        plain_(paintPlain(st, target, caps)),
        blank_(commonBlank(target, caps)),
        scroll_(st.valid ? scrollDistance(st, target) : 0) {
    // What a saved cursor may save the next frame is at most a move the
    // last frame made, less the DECRC.
    for (const Jump& j : st.lastJumps) mostSaved_ = std::max(mostSaved_, j.bytes - kRestoreBytes);
  }

  bool worthTrying(const Candidate& c) {
    if (caps_.ambiguousWide && (c.order != Order::kRows || c.cursorLast)) return false;
    if (c.start == Start::kAsIs) return st_.valid;
    if (c.start == Start::kScroll) return st_.valid && scroll_ > 0;
    // Judged once, before the first erase: one can't beat a way already
    // below what an erased screen takes at least.
    if (!eraseMayWin_)
      eraseMayWin_ = !best_ || best_->bytes.size() > clearedAtLeast(target_, caps_);
    return *eraseMayWin_;
  }

  void keep(const Plan& plan, Start start) {
    std::optional<Attempt> a = attempt(plan, start);
    if (!a || a->bytes.size() > mostBytes(a->state)) return;
    if (best_ && std::pair(costOf(*a, st_), a->bytes.size()) >=
                     std::pair(costOf(*best_, st_), best_->bytes.size()))
      return;
    best_ = std::move(a);
    bestPlan_ = plan;
    bestStart_ = start;
  }

  // The best way again, each row's spans nearest first.
  void tryNearestFirst() {
    if (!best_ || caps_.ambiguousWide || bestPlan_.order == Order::kColumns) return;
    Plan plan = bestPlan_;
    plan.nearestFirst = true;
    keep(plan, bestStart_);
  }

  // The best way again, the cursor saved where it later jumps back to, or
  // where the next frame may jump to again; those places first.
  void trySavedCursor() {
    if (!best_ || !caps_.saveCursor) return;
    std::vector<Jump> jumps = best_->jumps;
    auto again = [this](const Jump& j) { return madeBefore(st_, j.to).has_value(); };
    std::stable_sort(jumps.begin(), jumps.end(), [&again](const Jump& a, const Jump& b) {
      return again(a) != again(b) ? again(a) : a.bytes > b.bytes;
    });
    std::vector<Spot> tried;
    for (const Jump& jump : jumps) {
      if (tried.size() == kSaveTries) break;
      if (std::find(tried.begin(), tried.end(), jump.to) != tried.end()) continue;
      tried.push_back(jump.to);
      Plan plan = bestPlan_;
      plan.saveAt = jump.to;
      keep(plan, bestStart_);
    }
  }

  Attempt result() && {
    Attempt chosen = best_ ? std::move(*best_) : std::move(plain_);
    chosen.state.lastJumps = std::move(chosen.jumps);
    return chosen;
  }

 private:
  // The most an attempt ending in `end` may send: the plain diff's bytes,
  // and a DECSC where it leaves the cursor saved somewhere new for the
  // next frame's DECRC (the one thing sent now for a later frame's sake).
  std::size_t mostBytes(const TermState& end) const {
    return plain_.bytes.size() + (end.saved != st_.saved ? kSaveBytes : 0);
  }

  // An attempt past this many bytes can't be kept.
  std::size_t limit() const {
    const std::size_t most = plain_.bytes.size() + kSaveBytes;
    if (!best_) return most;
    const auto cost = static_cast<std::size_t>(std::max(0L, costOf(*best_, st_)));
    return std::min(cost + mostSaved_, most);
  }

  // What was found for a start is the same for every plan from it.
  std::optional<Analysis>& analysed(Start start) {
    for (auto& [from, found] : analysed_) {
      if (from == start) return found;
    }
    return analysed_.emplace_back(start, std::nullopt).second;
  }

  void prepare(Painter& painter, Start start) const {
    if (start == Start::kClear) painter.clearScreen(blank_);
    if (start == Start::kScroll) {
      const Cell& corner = target_.at(kWindowRows, Frame::kCols);
      painter.scrollWindow(scroll_, isBlank(corner) ? corner : blank_);
    }
  }

  // One way of drawing the frame, the cursor placed at the end.
  std::optional<Attempt> attempt(const Plan& plan, Start start) {
    Attempt a{st_, {}, {}};
    Painter painter(a.state, caps_, a.bytes);
    painter.saveAt(plan.saveAt);
    painter.noteJumps(&a.jumps);
    prepare(painter, start);
    std::optional<Analysis>& found = analysed(start);
    if (!found) found = analyse(painter, a.state, target_, caps_);
    if (!paintCells(painter, a.state, target_, caps_, plan, limit(), *found)) return std::nullopt;
    endFrame(painter, target_, caps_);
    return a;
  }

  const TermState& st_;
  const Frame& target_;
  const TermCaps& caps_;
  Attempt plain_;
  Cell blank_;
  int scroll_;
  std::size_t mostSaved_ = 0;
  std::optional<bool> eraseMayWin_;
  std::vector<std::pair<Start, std::optional<Analysis>>> analysed_;
  std::optional<Attempt> best_;
  Plan bestPlan_;
  Start bestStart_ = Start::kAsIs;
};

Attempt paintBest(const TermState& st, const Frame& target, const TermCaps& caps) {
  Search search(st, target, caps);
  for (const Candidate& candidate : kCandidates) {
    if (search.worthTrying(candidate)) search.keep(candidate.plan(), candidate.start);
  }
  search.tryNearestFirst();
  search.trySavedCursor();
  return std::move(search).result();
}

std::string notice(TermState& st, const TermCaps& caps) {
  const std::pair<int, int> size{caps.cols, caps.rows};
  if (st.notice == size) return {};
  st = TermState{};
  st.notice = size;
  st.visible = 0;
  return "\x1b[0m\x1b[H\x1b[2J" + tooSmallNotice(caps.rows, caps.cols) + "\x1b[?25l";
}

// The frame in the terminal's form, painted by `paint`; large frames
// wrapped in synchronized output.
template <typename Paint>
std::string present(TermState& state, const Frame& target, const TermCaps& caps, Paint paint) {
  if (!caps.bigEnough()) return notice(state, caps);
  if (state.notice) state = TermState{};
  const Frame drawn = caps.sevenBit        ? sevenBitForm(target, caps.lines)
                      : caps.ambiguousWide ? wideForm(target)
                                           : target;
  Attempt chosen = paint(state, drawn, caps);
  state = std::move(chosen.state);
  if (caps.syncOutput && chosen.bytes.size() >= kSyncMinBytes) {
    return "\x1b[?2026h" + chosen.bytes + "\x1b[?2026l";
  }
  return std::move(chosen.bytes);
}

}  // namespace

std::string render(TermState& state, const Frame& target, const TermCaps& caps) {
  return present(state, target, caps, paintBest);
}

std::string renderPlain(TermState& state, const Frame& target, const TermCaps& caps) {
  return present(state, target, caps, [](const TermState& st, const Frame& f, const TermCaps& c) {
    Attempt a = paintPlain(st, f, c);
    a.state.lastJumps = std::move(a.jumps);
    return a;
  });
}

}  // namespace console::tty
