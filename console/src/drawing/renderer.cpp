#include "drawing/renderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/seven_bit.hpp"
#include "drawing/wide_glyphs.hpp"
#include "keys/cp437.hpp"

namespace console::tty {
namespace {

constexpr int kCols = Frame::kCols;
constexpr int kWindowRows = Screen::kWindowRows;

// A frame being painted over what the terminal shows.
struct Canvas {
  Painter& painter;
  const TermState& st;  // the painter's state: cells already painted match
  const Frame& target;
  const TermCaps& caps;
  std::array<int, Frame::kRows + 1> firstChange{};  // per row; kCols + 1: none
  // Rows drawn whole, left to right: where glyphs are drawn two columns
  // wide, a change anywhere may shift which cell covers which.
  std::array<bool, Frame::kRows + 1> whole{};

  // Drawing by colour: the colours (an attribute) of the glyphs drawn now,
  // with the blanks of their background; kBlanks | background: blanks
  // alone; kEverything: every changed cell.
  int pass = kEverything;
  // Changed cells just around the frame's cursor are left to the end, so
  // drawing ends where the cursor goes.
  bool holdNearCursor = false;

  bool changed(int row, int col) const {
    return whole[row] || st.stale[row - 1] || !looksSame(st.at(row, col), target.at(row, col));
  }
  bool nearCursor(int row, int col) const {
    return target.cursorVisible && row == target.cursorRow &&
           std::abs(col - target.cursorCol) <= kNearCursor;
  }
  bool inPass(int row, int col) const {
    if (!changed(row, col) || (holdNearCursor && nearCursor(row, col))) return false;
    if (pass == kEverything) return true;
    const Cell& cell = target.at(row, col);
    if (isBlank(cell)) return backgroundOf(cell) == ((pass & kBlanks) ? pass & 7 : (pass >> 4) & 7);
    return cell.attr == pass;
  }

  static constexpr int kNearCursor = 8;
  static constexpr int kEverything = -1;
  static constexpr int kBlanks = 0x100;
};

// Where drawing goes on after column `col` of `row`: the next cell that
// differs, else the frame's cursor (row 0: nowhere).
struct Next {
  int row = 0;
  int col = 0;
  std::optional<Pen> pen;  // the colours of the glyph drawn there
};

// Columns looked at for the next change in the row: beyond, a move costs
// about the same from anywhere.
constexpr int kLookAhead = 16;

Next nextAfter(const Canvas& cv, int row, int col) {
  auto at = [&](int r, int c) {
    const Cell& cell = cv.target.at(r, c);
    return Next{r, c, isBlank(cell) ? std::nullopt : std::optional<Pen>(penOf(cell.attr))};
  };
  for (int c = col + 1; c <= std::min(kCols, col + kLookAhead); ++c) {
    if (cv.inPass(row, c)) return at(row, c);
  }
  for (int r = row + 1; r <= cv.caps.shownRows(); ++r) {
    if (cv.firstChange[r] <= kCols) return at(r, cv.firstChange[r]);
  }
  if (cv.target.cursorVisible && cv.target.cursorRow <= cv.caps.shownRows())
    return Next{cv.target.cursorRow, cv.target.cursorCol, std::nullopt};
  return {};
}

std::size_t moveBytes(const Painter& painter, int row, int col, const Next& next) {
  return next.row == 0 ? 0 : painter.movement(row, col, next.row, next.col).size();
}

// Changed blanks from `col` to `last` (all of one background, which goes on
// to `end`): erased to the end of the line, erased by count, or written,
// whichever costs least with the move to the next change.
void paintBlanks(Canvas& cv, int row, int col, int last, int end, const Next& next) {
  Painter& p = cv.painter;
  const Cell& blank = cv.target.at(row, col);
  const int count = last - col + 1;
  const std::size_t stay = moveBytes(p, row, col, next);
  const std::size_t write =
      p.runBytes(blank, count) + moveBytes(p, row, p.columnAfter(last, blank.ch), next);
  const std::size_t eraseChars = std::to_string(count).size() + 3 + stay;
  const std::size_t eraseLine = end == kCols ? 3 + stay : SIZE_MAX;
  if (cv.caps.backgroundErase && eraseLine <= std::min(write, eraseChars)) {
    p.eraseToEndOfLine(row, col, blank);
  } else if (cv.caps.backgroundErase && eraseChars < write) {
    p.eraseChars(row, col, count, blank);
  } else {
    p.run(row, col, count, blank);
  }
}

int changedIn(const Canvas& cv, int row, int first, int last) {
  int n = 0;
  for (int c = first; c <= last; ++c) n += cv.changed(row, c);
  return n;
}

// Columns `from` to `to` of `row`: every changed cell drawn.
void paintSpan(Canvas& cv, int row, int from, int to) {
  Painter& p = cv.painter;
  for (int c = from; c <= to; ++c) {
    if (!cv.inPass(row, c)) continue;
    const Cell want = cv.target.at(row, c);
    // The run of cells that look like this one, and its last changed cell.
    int end = c;
    while (end < kCols && looksSame(cv.target.at(row, end + 1), want)) ++end;
    int last = c;
    for (int k = c + 1; k <= std::min(end, to); ++k) {
      if (cv.changed(row, k)) last = k;
    }
    const Next next = nextAfter(cv, row, last);
    p.expect(next.pen);
    if (isBlank(want)) {
      paintBlanks(cv, row, c, last, end, next);
      c = last;
    } else if (last > c &&
               p.runBytes(want, last - c + 1) < p.runBytes(want, 1) * changedIn(cv, row, c, last)) {
      p.run(row, c, last - c + 1, want);
      c = last;
    } else {
      p.glyph(row, c, want);
      if (p.drawnWide(want.ch)) ++c;  // its second column is drawn with it
    }
  }
}

template <typename Cells>
bool hasWide(const Painter& painter, const Cells& cells, int row) {
  for (int c = 1; c <= kCols; ++c) {
    if (painter.drawnWide(cells.at(row, c).ch)) return true;
  }
  return false;
}

// The order cells are drawn in: row by row; by colour (each colour's
// glyphs, and the blanks of its background, row by row; the colours in the
// order they first appear), which saves colour changes where differently
// coloured things stand side by side; or by column (the spans of changed
// cells that start in one column, top to bottom, then the next such
// column), which saves moves where things stand side by side over several
// rows. Out of row order, a cell drawn later may be passed over by writing
// a blank on it.
enum class Order { kRows, kColours, kColumns };

// The order of the colours in drawing by colour: as they first appear; the
// terminal's current colours first, which then need no change; or the
// colours of the field the cursor stands in (its nearest glyph to the left)
// last, so that the next key typed there needs no change either.
enum class Colours { kAsFound, kCurrentFirst, kFieldLast };

struct Plan {
  Order order = Order::kRows;
  Colours colours = Colours::kAsFound;
  bool cursorLast = false;  // the cells around the frame's cursor drawn last
  // Within a row, the spans of cells to draw nearest first, not left to
  // right: the row below may be reached closer to where it starts.
  bool nearestFirst = false;
  // Saved with DECSC the first time the cursor stands there, so that a
  // jump back there later is a DECRC.
  std::optional<Spot> saveAt;
};

constexpr std::size_t kMaxPasses = 8;  // beyond that, colours are too mixed to group

// Cells to draw fewer than 3 unchanged cells apart belong to one span;
// crossing 3 or more costs about as much as any other move (CUF is 4
// bytes), so spans that far apart may be drawn in any order.
constexpr int kSpanGap = 3;

struct Span {
  int row, from, to;
};

// The spans of cells to draw in a row, left to right.
std::vector<Span> spansIn(const Canvas& cv, int row) {
  std::vector<Span> spans;
  for (int c = cv.firstChange[row]; c <= kCols; ++c) {
    if (!cv.inPass(row, c)) continue;
    Span span{row, c, c};
    for (int k = c; k <= kCols && k - span.to <= kSpanGap; ++k) {
      if (cv.inPass(row, k)) span.to = k;
    }
    spans.push_back(span);
    c = span.to;
  }
  return spans;
}

// The spans of changed cells, grouped by the column they start in (the
// columns in the order they first appear), top to bottom in each group.
std::vector<Span> spansByColumn(const Canvas& cv) {
  std::vector<Span> spans;
  for (int r = 1; r <= cv.caps.shownRows(); ++r) {
    const std::vector<Span> row = spansIn(cv, r);
    spans.insert(spans.end(), row.begin(), row.end());
  }
  std::vector<int> columns;
  for (const Span& s : spans) {
    if (std::find(columns.begin(), columns.end(), s.from) == columns.end())
      columns.push_back(s.from);
  }
  std::stable_sort(spans.begin(), spans.end(), [&columns](const Span& a, const Span& b) {
    return std::find(columns.begin(), columns.end(), a.from) <
           std::find(columns.begin(), columns.end(), b.from);
  });
  return spans;
}

// The colour passes put in the plan's order; false where that is the order
// they are in already.
bool arrange(std::vector<int>& passes, Colours colours, const Canvas& cv) {
  if (colours == Colours::kAsFound) return true;
  std::optional<int> wanted;
  if (colours == Colours::kCurrentFirst && cv.st.pen) {
    const auto same = std::find_if(passes.begin(), passes.end(), [&cv](int pass) {
      return (pass & Canvas::kBlanks) == 0 && penOf(static_cast<std::uint8_t>(pass)) == *cv.st.pen;
    });
    if (same != passes.end()) wanted = *same;
  }
  if (colours == Colours::kFieldLast && cv.target.cursorVisible) {
    for (int c = cv.target.cursorCol - 1; c >= 1 && !wanted; --c) {
      const Cell& cell = cv.target.at(cv.target.cursorRow, c);
      if (!isBlank(cell)) wanted = cell.attr;
    }
  }
  const auto at = wanted ? std::find(passes.begin(), passes.end(), *wanted) : passes.end();
  if (at == passes.end()) return false;
  if (colours == Colours::kCurrentFirst) {
    if (at == passes.begin()) return false;
    std::rotate(passes.begin(), at, at + 1);
  } else {
    if (at + 1 == passes.end()) return false;
    std::rotate(at, at + 1, passes.end());
  }
  return true;
}

// The passes of the colour order, as they first appear; none if there are
// too many.
std::vector<int> passesOf(const Canvas& cv) {
  std::vector<int> passes;
  auto add = [&passes](int pass) {
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
  };
  for (const bool blanks : {false, true}) {
    for (int r = 1; r <= cv.caps.shownRows(); ++r) {
      for (int c = cv.firstChange[r]; c <= kCols; ++c) {
        const Cell& cell = cv.target.at(r, c);
        if (!cv.changed(r, c) || isBlank(cell) != blanks) continue;
        if (!blanks) {
          add(cell.attr);
        } else if (std::none_of(passes.begin(), passes.end(), [&](int p) {
                     return (p & Canvas::kBlanks) == 0 && ((p >> 4) & 7) == backgroundOf(cell);
                   })) {
          add(Canvas::kBlanks | backgroundOf(cell));
        }
        if (passes.size() > kMaxPasses) return {};
      }
    }
  }
  return passes;
}

// Some row has changed cells far enough apart to be two spans.
bool hasApartCells(const Canvas& cv) {
  for (int r = 1; r <= cv.caps.shownRows(); ++r) {
    if (cv.firstChange[r] > kCols) continue;
    int last = kCols;
    while (!cv.changed(r, last)) --last;
    if (last - cv.firstChange[r] > kSpanGap) return true;
  }
  return false;
}

// The cells of a row to draw, span by span, the span nearest the cursor
// first; false where that is left to right anyway.
bool paintNearestFirst(Canvas& cv, int row) {
  std::vector<Span> spans = spansIn(cv, row);
  bool reordered = false;
  while (!spans.empty()) {
    auto next = spans.begin();
    std::size_t least = SIZE_MAX;
    for (auto it = spans.begin(); it != spans.end() && cv.st.row != 0; ++it) {
      const std::size_t bytes = cv.painter.movement(cv.st.row, cv.st.col, row, it->from).size();
      if (bytes < least) {
        least = bytes;
        next = it;
      }
    }
    reordered = reordered || next != spans.begin();
    paintSpan(cv, row, next->from, next->to);
    spans.erase(next);
  }
  return reordered;
}

// What every way of drawing from one start has in common: where each
// row's changes begin, the rows drawn whole, the colours of the changes.
struct Analysis {
  std::array<int, Frame::kRows + 1> firstChange{};
  std::array<bool, Frame::kRows + 1> whole{};
  std::vector<int> passes;  // of the colour order
  bool apart = false;       // some row has spans apart
};

Analysis analyse(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps) {
  Canvas cv{painter, st, target, caps};
  for (int r = 1; r <= caps.shownRows(); ++r) {
    int c = 1;
    while (c <= kCols && !cv.changed(r, c)) ++c;
    cv.firstChange[r] = c;
    if (c <= kCols && caps.ambiguousWide &&
        (hasWide(painter, st, r) || hasWide(painter, target, r))) {
      cv.whole[r] = true;
      cv.firstChange[r] = 1;
    }
  }
  return Analysis{cv.firstChange, cv.whole, passesOf(cv), hasApartCells(cv)};
}

// Draws every changed cell in the plan's order; false (nothing worth
// keeping) where the plan would come to the same as a simpler one, or
// passes `limit` bytes.
bool paintCells(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps,
                Plan plan, std::size_t limit, const Analysis& analysis) {
  Canvas cv{painter, st, target, caps};
  cv.firstChange = analysis.firstChange;
  cv.whole = analysis.whole;
  if (plan.nearestFirst && !analysis.apart) return false;
  if (plan.cursorLast) {
    bool held = false;
    for (int c = 1; c <= kCols && target.cursorRow <= caps.shownRows(); ++c)
      held = held || (cv.nearCursor(target.cursorRow, c) && cv.changed(target.cursorRow, c));
    if (!held) return false;
  }
  std::vector<int> passes;
  if (plan.order == Order::kColours) passes = analysis.passes;
  const bool byColour = !passes.empty();
  if (plan.order == Order::kColours &&
      (passes.size() < 2 || !byColour || !arrange(passes, plan.colours, cv)))
    return false;
  if (!byColour) passes = {Canvas::kEverything};
  const Painter::Pending pending = [&cv](int r, int c) { return cv.changed(r, c); };
  if (byColour || plan.nearestFirst) painter.deferred(&pending);
  cv.holdNearCursor = plan.cursorLast;
  if (plan.order == Order::kColumns) {
    painter.deferred(&pending);
    for (const Span& span : spansByColumn(cv)) {
      paintSpan(cv, span.row, span.from, span.to);
      if (painter.written() > limit) return false;
    }
    passes.clear();
  }
  bool reordered = false;
  for (const int pass : passes) {
    cv.pass = pass;
    for (int r = 1; r <= caps.shownRows(); ++r) {
      if (cv.firstChange[r] > kCols) continue;
      if (plan.nearestFirst) {
        reordered = paintNearestFirst(cv, r) || reordered;
      } else {
        paintSpan(cv, r, cv.firstChange[r], kCols);
      }
      if (painter.written() > limit) return false;
    }
  }
  if (plan.nearestFirst && !reordered) return false;
  if (plan.cursorLast && target.cursorRow <= caps.shownRows()) {
    cv.holdNearCursor = false;
    cv.pass = Canvas::kEverything;
    paintSpan(cv, target.cursorRow, 1, kCols);
  }
  painter.deferred(nullptr);
  for (int r = 1; r <= caps.shownRows(); ++r) painter.markFresh(r);
  return true;
}

// The commonest blank among the shown cells: what an erase should leave.
Cell commonBlank(const Frame& target, const TermCaps& caps) {
  std::array<int, 8> count{};
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= kCols; ++c) {
      if (isBlank(target.at(r, c))) ++count[backgroundOf(target.at(r, c))];
    }
  }
  const int bg = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  return Cell{' ', static_cast<std::uint8_t>(bg << 4 | 7)};
}

bool sameRow(const TermState& st, int stateRow, const Frame& target, int targetRow) {
  for (int c = 1; c <= kCols; ++c) {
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

struct Attempt {
  TermState state;
  std::string bytes;
  std::vector<Jump> jumps;  // its longer moves
};

void placeCursor(Painter& painter, const Frame& target, const TermCaps& caps) {
  const bool shown = target.cursorVisible && target.cursorRow <= caps.shownRows();
  if (shown) {
    painter.moveTo(target.cursorRow, target.cursorCol);
    painter.cursorShape(target.shape);
  }
  painter.showCursor(shown);
}

// One way of drawing the frame, the cursor placed at the end.
// `analysed` is what was found for the same start before, if anything.
template <typename Prepare>
std::optional<Attempt> attempt(const TermState& from, const Frame& target, const TermCaps& caps,
                               Plan plan, std::size_t limit, std::optional<Analysis>& analysed,
                               Prepare prepare) {
  Attempt a{from, {}, {}};
  Painter painter(a.state, caps, a.bytes);
  painter.saveAt(plan.saveAt);
  painter.noteJumps(&a.jumps);
  prepare(painter);
  if (!analysed) analysed = analyse(painter, a.state, target, caps);
  if (!paintCells(painter, a.state, target, caps, plan, limit, *analysed)) return std::nullopt;
  placeCursor(painter, target, caps);
  painter.leaveLineDrawing();
  return a;
}

// A screen erased first gets every glyph written again: at least a byte
// each, after the erase itself.
std::size_t clearedAtLeast(const Frame& target, const TermCaps& caps) {
  std::size_t glyphs = 4;
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= kCols; ++c) glyphs += !isBlank(target.at(r, c));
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

// How a frame starts: as it is, erased, or its text window scrolled.
enum class Start { kAsIs, kClear, kScroll };

// Jumps whose targets are tried as places to save the cursor at.
constexpr std::size_t kSaveTries = 4;

Attempt paintBest(const TermState& st, const Frame& target, const TermCaps& caps) {
  const Cell blank = commonBlank(target, caps);
  const int k = st.valid ? scrollDistance(st, target) : 0;
  // An attempt past this many bytes can't be kept: what its saved cursor
  // may save the next frame is at most a move the last frame made, less
  // the DECRC.
  std::size_t mostSaved = 0;
  for (const Jump& j : st.lastJumps) mostSaved = std::max(mostSaved, j.bytes - kRestoreBytes);
  std::optional<Attempt> best;
  auto limit = [&] {
    return best ? static_cast<std::size_t>(std::max(0L, costOf(*best, st))) + mostSaved : SIZE_MAX;
  };
  std::array<std::optional<Analysis>, 3> analysed;  // by start
  auto run = [&](Plan plan, Start start) {
    return attempt(st, target, caps, plan, limit(), analysed[static_cast<std::size_t>(start)],
                   [&](Painter& p) {
                     if (start == Start::kClear) p.clearScreen(blank);
                     if (start == Start::kScroll) {
                       const Cell incoming = isBlank(target.at(kWindowRows, kCols))
                                                 ? target.at(kWindowRows, kCols)
                                                 : blank;
                       p.scrollWindow(k, incoming);
                     }
                   });
  };
  Plan bestPlan;
  Start bestStart = Start::kAsIs;
  auto keep = [&](Plan plan, Start start) {
    std::optional<Attempt> a = run(plan, start);
    if (a && (!best || std::pair(costOf(*a, st), a->bytes.size()) <
                           std::pair(costOf(*best, st), best->bytes.size()))) {
      best = std::move(a);
      bestPlan = plan;
      bestStart = start;
    }
  };
  const std::size_t clearing = clearedAtLeast(target, caps);
  for (const bool clear : {false, true}) {
    if (clear && best && best->bytes.size() <= clearing) break;
    for (const Order order : {Order::kRows, Order::kColours, Order::kColumns}) {
      for (const Colours colours :
           {Colours::kAsFound, Colours::kCurrentFirst, Colours::kFieldLast}) {
        if (order != Order::kColours && colours != Colours::kAsFound) continue;
        for (const bool cursorLast : {false, true}) {
          // Where glyphs may be drawn wide, rows go strictly left to right.
          if ((order != Order::kRows || cursorLast) && caps.ambiguousWide) continue;
          const Plan plan{order, colours, cursorLast, false, std::nullopt};
          // After an erase, drawing is in rows or colours anyway.
          if (clear && (cursorLast || order == Order::kColumns)) continue;
          if (clear) {
            keep(plan, Start::kClear);
            continue;
          }
          if (!st.valid) continue;
          keep(plan, Start::kAsIs);
          if (k > 0) keep(plan, Start::kScroll);
        }
      }
    }
  }
  // The best way again, each row's spans nearest first.
  if (!caps.ambiguousWide && bestPlan.order != Order::kColumns) {
    Plan plan = bestPlan;
    plan.nearestFirst = true;
    keep(plan, bestStart);
  }
  if (!caps.saveCursor) return std::move(*best);
  // The best way again, the cursor saved where it later jumps back to, or
  // where the next frame may jump to again; those places first.
  std::vector<Jump> jumps = best->jumps;
  auto again = [&st](const Jump& j) { return madeBefore(st, j.to).has_value(); };
  std::stable_sort(jumps.begin(), jumps.end(), [&again](const Jump& a, const Jump& b) {
    return again(a) != again(b) ? again(a) : a.bytes > b.bytes;
  });
  std::vector<Spot> tried;
  for (const Jump& jump : jumps) {
    if (tried.size() == kSaveTries) break;
    if (std::find(tried.begin(), tried.end(), jump.to) != tried.end()) continue;
    tried.push_back(jump.to);
    Plan plan = bestPlan;
    plan.saveAt = jump.to;
    keep(plan, bestStart);
  }
  best->state.lastJumps = std::move(best->jumps);
  return std::move(*best);
}

std::string noticeText(const TermCaps& caps) {
  std::string full =
      "needs 80x24, have " + std::to_string(caps.cols) + 'x' + std::to_string(caps.rows);
  if (static_cast<int>(full.size()) <= caps.cols) return full;
  const std::string shortText = "80x24?";
  return shortText.substr(0, static_cast<std::size_t>(std::max(caps.cols, 0)));
}

std::string notice(TermState& st, const TermCaps& caps) {
  const std::pair<int, int> size{caps.cols, caps.rows};
  if (st.notice == size) return {};
  st = TermState{};
  st.notice = size;
  st.visible = 0;
  return "\x1b[0m\x1b[H\x1b[2J" + noticeText(caps) + "\x1b[?25l";
}

}  // namespace

std::string render(TermState& state, const Frame& target, const TermCaps& caps) {
  if (!caps.bigEnough()) return notice(state, caps);
  if (state.notice) state = TermState{};
  const Frame drawn = caps.sevenBit        ? sevenBitForm(target, caps.lines)
                      : caps.ambiguousWide ? wideForm(target)
                                           : target;
  Attempt best = paintBest(state, drawn, caps);
  state = std::move(best.state);
  if (caps.syncOutput && best.bytes.size() >= kSyncMinBytes) {
    return "\x1b[?2026h" + best.bytes + "\x1b[?2026l";
  }
  return std::move(best.bytes);
}

}  // namespace console::tty
