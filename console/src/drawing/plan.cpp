#include "drawing/plan.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace console::tty {
namespace {

constexpr int kCols = Frame::kCols;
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

}  // namespace

bool drawnWhole(const Painter& painter, const TermState& st, const Frame& target, int row) {
  return hasWide(painter, st, row) || hasWide(painter, target, row);
}

Analysis analyse(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps) {
  Canvas cv{painter, st, target, caps};
  for (int r = 1; r <= caps.shownRows(); ++r) {
    int c = 1;
    while (c <= kCols && !cv.changed(r, c)) ++c;
    cv.firstChange[r] = c;
    if (c <= kCols && drawnWhole(painter, st, target, r)) {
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
                const Plan& plan, std::size_t limit, const Analysis& analysis) {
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

}  // namespace console::tty
