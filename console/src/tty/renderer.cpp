/*
 * Turns a target frame into terminal bytes by painting up to three attempts on copies of the shown
 * state and keeping the shortest. Each attempt runs a Painter over its own copy of TermState,
 * perhaps starting with a screen clear or a scroll, then paints every shown row with the cell
 * diff. The cursor is placed afterwards, on the winner's state. The caller's state is replaced
 * only by the winning copy, so the next call diffs against what the chosen bytes leave on screen.
 * A terminal that is too small gets a notice instead, and its state is reset.
 */
#include "tty/renderer.hpp"

#include <algorithm>

#include "tty/cp437.hpp"

namespace console::tty {
namespace {

constexpr int kCols = Frame::kCols;
constexpr int kWindowRows = Screen::kWindowRows;
constexpr int kEraseLineMin = 3;    // changed blanks that make an EL pay
constexpr int kEraseCharsMin = 10;  // ... an ECH (and the move after it)

// Finds the last column of the run of blanks that starts at col and shares col's background. For
// example, same-background blanks in columns 70-80, starting at 70, give 80.
int blankRunEnd(const Frame& target, int row, int col) {
  const int bg = backgroundOf(target.at(row, col));
  int end = col;
  while (end < kCols && isBlank(target.at(row, end + 1)) &&
         backgroundOf(target.at(row, end + 1)) == bg)
    ++end;
  return end;
}

// Counts the cells in first..last that the terminal does not already show as the target wants.
// Only these cells make an erase worth its bytes.
int differing(const TermState& st, const Frame& target, int row, int first, int last) {
  int n = 0;
  for (int c = first; c <= last; ++c) n += !looksSame(st.at(row, c), target.at(row, c));
  return n;
}

void paintRow(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps,
              int row) {
  bool coveredByWide = false;  // the previous glyph was drawn two columns wide
  // A stale row is repainted cell by cell, even where the state says a cell already matches.
  const bool stale = st.stale[row - 1];
  for (int c = 1; c <= kCols; ++c) {
    const Cell& want = target.at(row, c);
    if (!stale && !coveredByWide && looksSame(st.at(row, c), want)) continue;
    coveredByWide = false;
    // With background erase, a blank run reaching column 80 with at least 3 changed cells becomes
    // one erase to end of line, which ends the row. A shorter run needs 10 changed cells for an
    // erase of characters, and the loop then resumes past the run.
    if (isBlank(want) && caps.backgroundErase) {
      const int end = blankRunEnd(target, row, c);
      const int changed = differing(st, target, row, c, end);
      if (end == kCols && changed >= kEraseLineMin) {
        painter.eraseToEndOfLine(row, c, want);
        return;
      }
      if (changed >= kEraseCharsMin) {
        painter.eraseChars(row, c, end - c + 1, want);
        c = end;
        continue;
      }
    }
    painter.glyph(row, c, want);
    // A glyph drawn two columns wide overwrites the next cell, so that cell is painted even if the
    // state says it matches.
    coveredByWide = caps.ambiguousWide && isAmbiguousWidth(want.ch);
  }
  painter.markFresh(row);
}

void paintCells(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps) {
  for (int r = 1; r <= caps.shownRows(); ++r) paintRow(painter, st, target, caps, r);
}

// The commonest blank among the shown cells: what an erase should leave.
Cell commonBlank(const Frame& target, const TermCaps& caps) {
  // Keeps one counter per background, 0-7. Ties go to the lowest background, and with no blanks at
  // all background 0 wins. The cell returned has foreground 7.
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
    // Shift k compares shown row r+k with target row r. With k=2, target rows 1-22 are checked
    // against shown rows 3-24.
    for (int r = 1; r + k <= kWindowRows; ++r) n += sameRow(st, r + k, target, r);
    return n;
  };
  int best = 0;
  int bestMatches = matches(0);
  for (int k = 1; k < kWindowRows; ++k) {
    const int m = matches(k);
    // Only strictly more matches win, so equal counts keep the smaller shift.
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
};

template <typename Prepare>
Attempt attempt(const TermState& from, const Frame& target, const TermCaps& caps, Prepare prepare) {
  // Each attempt paints onto its own copy of the state, so a losing attempt leaves no trace.
  Attempt a{from, {}};
  Painter painter(a.state, caps, a.bytes);
  prepare(painter);
  paintCells(painter, a.state, target, caps);
  return a;
}

Attempt paintBest(const TermState& st, const Frame& target, const TermCaps& caps) {
  const Cell blank = commonBlank(target, caps);
  // The clear-screen attempt always runs, and it is the only one when the state is not valid.
  Attempt best = attempt(st, target, caps, [&](Painter& p) { p.clearScreen(blank); });
  if (!st.valid) return best;
  // The comparison is strict, so on equal length the earlier attempt stays.
  auto keep = [&best](Attempt a) {
    if (a.bytes.size() < best.bytes.size()) best = std::move(a);
  };
  keep(attempt(st, target, caps, [](Painter&) {}));
  if (const int k = scrollDistance(st, target); k > 0) {
    // Rows scrolled in take the bottom-right window cell when it is blank, and the commonest blank
    // otherwise.
    const Cell incoming =
        isBlank(target.at(kWindowRows, kCols)) ? target.at(kWindowRows, kCols) : blank;
    keep(attempt(st, target, caps, [&](Painter& p) { p.scrollWindow(k, incoming); }));
  }
  return best;
}

void placeCursor(Painter& painter, const Frame& target, const TermCaps& caps) {
  // A cursor on a row the terminal does not show, such as row 25 on a 24-row terminal, is hidden.
  const bool shown = target.cursorVisible && target.cursorRow <= caps.shownRows();
  if (shown) {
    painter.moveTo(target.cursorRow, target.cursorCol);
    painter.cursorShape(target.shape);
  }
  painter.showCursor(shown);
}

std::string noticeText(const TermCaps& caps) {
  std::string full =
      "needs 80x24, have " + std::to_string(caps.cols) + 'x' + std::to_string(caps.rows);
  // With 20 columns and 10 rows the full text is 23 characters, too long, so the short form is
  // used. With 4 columns the short form is cut to "80x2".
  if (static_cast<int>(full.size()) <= caps.cols) return full;
  const std::string shortText = "80x24?";
  return shortText.substr(0, static_cast<std::size_t>(std::max(caps.cols, 0)));
}

std::string notice(TermState& st, const TermCaps& caps) {
  const std::pair<int, int> size{caps.cols, caps.rows};
  // At the same size as the notice already shown, nothing is sent.
  if (st.notice == size) return {};
  // Resetting the state forces a full repaint once the terminal is big enough again.
  st = TermState{};
  st.notice = size;
  st.visible = 0;
  return "\x1b[0m\x1b[H\x1b[2J" + noticeText(caps) + "\x1b[?25l";
}

}  // namespace

std::string render(TermState& state, const Frame& target, const TermCaps& caps) {
  if (!caps.bigEnough()) return notice(state, caps);
  // On leaving the notice, the state no longer describes the screen, so it starts over.
  if (state.notice) state = TermState{};
  Attempt best = paintBest(state, target, caps);
  std::string cursor;
  // The cursor is painted after the choice, so its bytes play no part in picking an attempt.
  Painter painter(best.state, caps, cursor);
  placeCursor(painter, target, caps);
  state = std::move(best.state);
  // Only the cell bytes, not the cursor bytes, decide whether the synchronized-output wrap is
  // used.
  if (caps.syncOutput && best.bytes.size() >= kSyncMinBytes) {
    return "\x1b[?2026h" + best.bytes + cursor + "\x1b[?2026l";
  }
  return best.bytes + cursor;
}

}  // namespace console::tty
