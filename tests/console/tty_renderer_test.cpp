// The diff renderer, checked by what a terminal would show: its bytes go
// through a small terminal interpreter and the resulting cells are compared
// with the frame, not the bytes with a golden.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "drawing/final_picture.hpp"
#include "drawing/renderer.hpp"
#include "terminal_interpreter.hpp"

namespace console::tty {
namespace {

struct Setup {
  const char* name;
  TermCaps caps;
};

TermCaps caps(int rows, int cols, bool trueColour = false, bool wide = false, bool linux = false) {
  TermCaps c;
  c.rows = rows;
  c.cols = cols;
  c.trueColour = trueColour;
  c.ambiguousWide = wide;
  c.linuxConsole = linux;
  c.syncOutput = !linux;
  return c;
}

const std::optional<LineDrawing> kXtermLines =
    lineDrawingOf("``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B", "");
const std::optional<LineDrawing> kTmuxLines =
    lineDrawingOf("++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e",
                  "\x0f", "\x1b(B\x1b)0");

// A locale that is not UTF-8, the terminal's line-drawing set if any.
TermCaps sevenBitCaps(const std::optional<LineDrawing>& lines) {
  TermCaps c = caps(25, 80);
  c.sevenBit = true;
  c.repeatAscii = true;
  c.repeatUnicode = lines.has_value() && lines->enter[0] == '\x1b';
  if (lines) c.lines = *lines;
  return c;
}

const std::vector<Setup> kSetups = {
    {"80x25", caps(25, 80)},
    {"80x24 shows rows 1-24", caps(24, 80)},
    {"larger 132x43", caps(43, 132)},
    {"24-bit colour", caps(25, 80, true)},
    {"ambiguous glyphs wide", caps(25, 80, false, true)},
    {"Linux console", caps(25, 80, false, false, true)},
    {"GNU screen: no background colour erase, no DECSC",
     [] {
       TermCaps c = caps(25, 80);
       c.backgroundErase = false;
       c.saveCursor = false;
       return c;
     }()},
    {"REP of any glyph (xterm)",
     [] {
       TermCaps c = caps(25, 80);
       c.repeatAscii = c.repeatUnicode = true;
       return c;
     }()},
    {"REP of ASCII glyphs only (tmux 3.3)",
     [] {
       TermCaps c = caps(25, 80);
       c.repeatAscii = true;
       return c;
     }()},
    {"REP, ambiguous glyphs wide, 24-bit colour",
     [] {
       TermCaps c = caps(25, 80, true, true);
       c.repeatAscii = c.repeatUnicode = true;
       return c;
     }()},
    {"7-bit, xterm's line drawing (ESC ( 0, ESC ( B), REP", sevenBitCaps(kXtermLines)},
    {"7-bit, tmux's line drawing (enacs, SO, SI), REP of ASCII", sevenBitCaps(kTmuxLines)},
    {"7-bit, no line-drawing set, no background colour erase",
     [] {
       TermCaps c = sevenBitCaps(std::nullopt);
       c.backgroundErase = false;
       return c;
     }()},
};

// A terminal as the capabilities describe it.
Terminal terminalFor(const TermCaps& c) {
  Terminal t(c.rows, c.cols, c.ambiguousWide, c.backgroundErase);
  if (c.repeatAscii && !c.repeatUnicode) t.repeatOnlyAscii();
  if (c.sevenBit) t.sevenBit();
  return t;
}

Frame blankFrame(std::uint8_t attr = 0x07) {
  Frame f;
  for (auto& c : f.cells) c = Cell{' ', attr};
  return f;
}

void write(Frame& f, int row, int col, std::string_view text, std::uint8_t attr) {
  for (char ch : text) f.at(row, col++) = Cell{static_cast<std::uint8_t>(ch), attr};
}

// Every code and every attribute somewhere on the screen.
Frame everything() {
  Frame f = blankFrame();
  for (int i = 0; i < 25 * 80; ++i) {
    f.cells[i] = Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i / 7) % 256)};
  }
  f.cursorRow = 12;
  f.cursorCol = 40;
  return f;
}

// A frame whose rows 1-24 are `f`'s moved up by k, with a new bottom line.
Frame scrolled(const Frame& f, int k, std::string_view newLine) {
  Frame g = f;
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) g.at(r, c) = r + k <= 24 ? f.at(r + k, c) : Cell{' ', 0x07};
  }
  write(g, 24, 1, newLine, 0x07);
  return g;
}

// A playing card dealt at (row, col): a frame in one colour with blanks
// inside, its rank and suit drawn in another.
void deal(Frame& f, int row, int col, char rank, std::uint8_t rankAttr) {
  for (int r = row; r < row + 5; ++r) write(f, r, col, "\xDD     \xDE", 0x71);
  write(f, row, col + 1, std::string(1, rank), rankAttr);
  write(f, row + 2, col + 3, "\x06", rankAttr);
  write(f, row + 4, col + 5, std::string(1, rank), rankAttr);
}

Frame textPage() {
  Frame f = blankFrame(0x1E);
  for (int r = 1; r <= 24; ++r)
    write(f, r, 3, "Line " + std::to_string(r) + " of some text \xCD\xCD\xCD", 0x1F);
  write(f, 25, 1, "F1=COMPUTE F2=CLEAR F3=MENU", 0x70);
  return f;
}

TEST(TtyRenderer, FirstFrameShowsEveryCell) {
  for (const auto& setup : kSetups) {
    TermState st;
    Terminal term = terminalFor(setup.caps);
    const Frame f = everything();
    term.feed(render(st, f, setup.caps));
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
  }
}

TEST(TtyRenderer, UnchangedFrameSendsNothing) {
  for (const auto& setup : kSetups) {
    TermState st;
    const Frame f = textPage();
    render(st, f, setup.caps);
    EXPECT_EQ(render(st, f, setup.caps), "") << setup.name;
  }
}

TEST(TtyRenderer, OneChangedCellIsFewBytes) {
  TermState st;
  const TermCaps c = caps(25, 80);
  Frame f = textPage();
  render(st, f, c);
  f.at(10, 40) = Cell{'X', 0x1F};
  const std::string bytes = render(st, f, c);
  EXPECT_LE(bytes.size(), 20u) << bytes;
}

TEST(TtyRenderer, ScrollUsesTheScrollRegion) {
  for (const auto& setup : kSetups) {
    TermState st;
    Terminal term = terminalFor(setup.caps);
    const Frame before = textPage();
    term.feed(render(st, before, setup.caps));
    const Frame after = scrolled(before, 1, "a new line");
    term.resetCounts();
    const std::string bytes = render(st, after, setup.caps);
    term.feed(bytes);
    EXPECT_EQ(mismatches(term, after, setup.caps), "") << setup.name;
    // Without background erase the row that comes in is written out in full.
    EXPECT_LT(bytes.size(), setup.caps.backgroundErase ? 80u : 120u) << setup.name << ": " << bytes;
    EXPECT_EQ(term.counts().scrolls, 1) << setup.name;
    // Row 25 stays out of the scroll region where the terminal has it.
    EXPECT_EQ(term.counts().regionSets, setup.caps.rows > 24 ? 1 : 0) << setup.name;
  }
}

TEST(TtyRenderer, PageSwitchClearsFirst) {
  TermState st;
  const TermCaps c = caps(25, 80);
  Terminal term(25, 80, false);
  term.feed(render(st, textPage(), c));
  Frame next = blankFrame(0x07);
  write(next, 5, 10, "MENU", 0x0F);
  term.resetCounts();
  const std::string bytes = render(st, next, c);
  term.feed(bytes);
  EXPECT_EQ(mismatches(term, next, c), "");
  EXPECT_EQ(term.counts().screenErases, 1);
  EXPECT_LT(bytes.size(), 60u);
}

TEST(TtyRenderer, AmbiguousGlyphsSurviveWhereDrawnWide) {
  // A separator row, a card with a suit, box corners beside lines and text
  // right after an ambiguous glyph, on a terminal drawing those two wide.
  const TermCaps c = caps(25, 80, false, true);
  Frame f = blankFrame();
  for (int col = 1; col <= 80; ++col) f.at(3, col) = Cell{0xCD, 0x0E};  // a row of double lines
  write(f, 5, 10,
        "\xDD"
        "A    "
        "\xDE",
        0x71);  // a card's top row
  write(f, 6, 10,
        "\xDD"
        "  \x03  "
        "\xDE",
        0x74);                                   // and its heart
  write(f, 8, 1, "\xC9\xCD\xCD\xCD\xBB", 0x1F);  // a box's top edge
  write(f, 9, 1,
        "\xBA"
        "x"
        "\xBA"
        "caf\x82"
        "s",
        0x1F);
  write(f, 10, 1,
        "\xDB\xDB"
        "\xB2"
        "z",
        0x02);
  for (const bool repeat : {false, true}) {
    TermCaps withRepeat = c;
    withRepeat.repeatAscii = withRepeat.repeatUnicode = repeat;
    TermState st;
    Terminal term(25, 80, true);
    term.feed(render(st, f, withRepeat));
    EXPECT_EQ(mismatches(term, f, withRepeat), "");
    // The double line reaches across the whole row, and the heart shows.
    for (int col = 1; col <= 80; ++col) {
      const TermCell& shown = term.at(3, col).rightHalf ? term.at(3, col - 1) : term.at(3, col);
      EXPECT_EQ(shown.glyph, pcGlyph(0xCD)) << "column " << col;
    }
    EXPECT_EQ(term.at(6, 13).glyph, pcGlyph(0x03));
    // Text after an ambiguous glyph changes; the glyph stays.
    Frame g = f;
    write(g, 9, 2, "y", 0x1F);
    write(g, 6, 14, "Q", 0x74);
    term.feed(render(st, g, withRepeat));
    EXPECT_EQ(mismatches(term, g, withRepeat), "");
  }
}

TEST(TtyRenderer, OnlyLargeFramesAreWrappedInSynchronizedOutput) {
  // A page of text over 1 KiB is; a short page and the Linux console not.
  TermState st;
  Terminal term(25, 80, false);
  const std::string page = render(st, everything(), caps(25, 80));
  ASSERT_GT(page.size(), kSyncMinBytes);
  term.feed(page);
  EXPECT_EQ(term.counts().synchronized, 1);
  Frame small = blankFrame();
  write(small, 3, 3, "a short page", 0x1F);
  term.feed(render(st, small, caps(25, 80)));
  EXPECT_EQ(term.counts().synchronized, 1) << "a short page is not wrapped";
  TermState linuxSt;
  Terminal linuxTerm(25, 80, false);
  linuxTerm.feed(render(linuxSt, everything(), caps(25, 80, false, false, true)));
  EXPECT_EQ(linuxTerm.counts().synchronized, 0);
}

TEST(TtyRenderer, ColoursFollowThePcOrder) {
  // PC 1 blue, 4 red, 6 brown, 14 yellow, blinking: checked through the
  // interpreter, which reads SGR by the ANSI order.
  TermState st;
  const TermCaps c = caps(25, 80);
  Terminal term(25, 80, false);
  Frame f = blankFrame();
  write(f, 1, 1, "B", 0x01);
  write(f, 1, 2, "R", 0x04);
  write(f, 1, 3, "N", 0x60 | 0x0E);
  write(f, 1, 4, "K", 0x80 | 0x4E);
  term.feed(render(st, f, c));
  EXPECT_EQ(mismatches(term, f, c), "");
  EXPECT_EQ(term.at(1, 4).blink, true);
}

TEST(TtyRenderer, CursorShapesAndVisibility) {
  // The shapes the programs give, in scan lines of a 14-line cell: the
  // usual thin lines, overwrite's full block and insert's lower half. On
  // DECSCUSR terminals 1 is a blinking block, 3 a blinking underline; the
  // Linux console's sizes (here 100 + size) are 2 underline, 4 lower half,
  // 6 full block.
  struct Row {
    CursorShape shape;
    int style, linuxSize;
  };
  const Row rows[] = {
      {{13, 13}, 3, 2}, {{12, 13}, 3, 2}, {{0, 13}, 1, 6}, {{7, 13}, 3, 4}, {{0, 13}, 1, 6},
  };
  for (const bool linux : {false, true}) {
    const TermCaps c = caps(25, 80, false, false, linux);
    TermState st;
    Terminal term(25, 80, false);
    Frame f = blankFrame();
    for (const Row& row : rows) {
      f.shape = row.shape;
      term.feed(render(st, f, c));
      EXPECT_EQ(term.cursorStyle(), linux ? 100 + row.linuxSize : row.style)
          << (linux ? "Linux console, " : "") << row.shape.first << "-" << row.shape.last;
    }
  }
  const TermCaps c = caps(25, 80);
  TermState st;
  Terminal term(25, 80, false);
  Frame f = blankFrame();
  term.feed(render(st, f, c));
  f.cursorVisible = false;
  term.feed(render(st, f, c));
  EXPECT_FALSE(term.cursorVisible());

  // Row 25 is not on a 24-row terminal: the cursor is hidden there.
  const TermCaps small = caps(24, 80);
  TermState st24;
  Terminal term24(24, 80, false);
  Frame g = blankFrame();
  g.cursorRow = 25;
  term24.feed(render(st24, g, small));
  EXPECT_FALSE(term24.cursorVisible());
}

TEST(TtyRenderer, SmallTerminalShowsANoticeUntilEnlarged) {
  TermState st;
  const Frame f = textPage();
  Terminal small(20, 60, false);
  small.feed(render(st, f, caps(20, 60)));
  EXPECT_EQ(small.rowText(1).find(U"needs 80x24, have 60x20"), 0u);
  EXPECT_EQ(render(st, f, caps(20, 60)), "") << "the notice is sent once per size";
  Terminal tiny(5, 4, false);
  tiny.feed(render(st, f, caps(5, 4)));
  EXPECT_EQ(tiny.rowText(1), U"80x2") << "the notice must fit";
  Terminal term(25, 80, false);
  term.feed(render(st, f, caps(25, 80)));
  EXPECT_EQ(mismatches(term, f, caps(25, 80)), "");
}

TEST(TtyRenderer, JumpsBackToWhereTheCursorWasSaved) {
  // A card's frame is drawn first, then its rank and suit in their colour:
  // the way back to the top of the card is a DECRC. Another card comes out
  // of the same colours.
  for (const auto& setup : kSetups) {
    if (setup.caps.ambiguousWide) continue;  // rows go left to right there
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = blankFrame();
    f.cursorRow = 23;
    f.cursorCol = 1;
    term.feed(render(st, f, setup.caps));
    deal(f, 2, 30, 'A', 0x74);
    term.resetCounts();
    const std::string bytes = render(st, f, setup.caps);
    term.feed(bytes);
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
    EXPECT_EQ(term.counts().restores > 0, setup.caps.saveCursor) << setup.name << ": " << bytes;
    if (!setup.caps.saveCursor) {
      EXPECT_EQ(term.counts().saves, 0) << setup.name << ": " << bytes;
    }
    deal(f, 10, 10, 'K', 0x70);
    term.feed(render(st, f, setup.caps));
    EXPECT_EQ(mismatches(term, f, setup.caps), "") << setup.name;
  }
}

// A 16-colour xterm that was shown `before`, then `after`, checked cell for
// cell: what it was told to do for `after`, and the bytes that told it.
struct Drawn {
  Terminal term{25, 80, false};
  std::string bytes;
};

Drawn drawnFrom(const Frame& before, const Frame& after) {
  const TermCaps c = caps(25, 80);
  TermState st;
  Drawn d;
  d.term.feed(render(st, before, c));
  d.term.resetCounts();
  d.bytes = render(st, after, c);
  d.term.feed(d.bytes);
  EXPECT_EQ(mismatches(d.term, after, c), "");
  return d;
}

TEST(TtyRenderer, DrawsInTheColoursAlreadySetFirst) {
  // Green words on the left, red ones on the right, the terminal left in
  // red by the frame before: the red words go first, and only the green
  // ones need a colour change.
  Frame before = blankFrame();
  write(before, 20, 1, "ready", 0x04);
  Frame after = before;
  for (int r = 1; r <= 6; ++r) {
    write(after, r, 1, "green", 0x02);
    write(after, r, 40, "red", 0x04);
  }
  const Drawn d = drawnFrom(before, after);
  EXPECT_EQ(d.term.counts().colourChanges, 1) << d.bytes;
}

TEST(TtyRenderer, DrawsTheNearerOfTwoBoxesFirstOnEachRow) {
  // Two boxes side by side: each row goes back to the box it ended beside
  // (a short move) rather than to the left one.
  Frame after = blankFrame();
  for (int r = 5; r <= 8; ++r) {
    write(after, r, 10, "left!", 0x1f);
    write(after, r, 20, "right", 0x1f);
  }
  const Drawn d = drawnFrom(blankFrame(), after);
  // The box each row is drawn first in, by where its first glyph went.
  std::string order;
  int row = 0;
  for (const auto& [r, c] : d.term.written()) {
    if (r != row) order += c < 20 ? 'L' : 'R';
    row = r;
  }
  EXPECT_EQ(order, "LRLR") << d.bytes;
  EXPECT_LE(d.bytes.size(), 96u) << d.bytes;
}

TEST(TtyRenderer, KeepsTheCursorSavedWhereFramesKeepJumping) {
  // A counter far from the cursor changes in every frame: once two frames
  // running have jumped there, the cursor is left saved there, in the
  // counter's colours, and the next frames get there with a DECRC alone.
  for (const auto& setup : kSetups) {
    if (!setup.caps.saveCursor || setup.caps.ambiguousWide) continue;
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = blankFrame();
    write(f, 4, 50, "Play No. First Card  ?", 0x04);
    f.cursorRow = 4;
    f.cursorCol = 73;
    for (const char digit : std::string("98765")) {
      write(f, 12, 52, std::string(1, digit), 0x02);
      term.resetCounts();
      const std::string bytes = render(st, f, setup.caps);
      term.feed(bytes);
      ASSERT_EQ(mismatches(term, f, setup.caps), "") << setup.name << ": " << digit;
      if (digit > '6') continue;
      // The last two frames: one of the two jumps is a DECRC and nothing is
      // saved again: the DECRC, the digit and a move at most.
      EXPECT_GT(term.counts().restores, 0) << setup.name << ": " << bytes;
      EXPECT_EQ(term.counts().saves, 0) << setup.name << ": " << bytes;
      EXPECT_LE(bytes.size(), 11u) << setup.name << ": " << bytes;
    }
  }
}

// A DECSC, ESC 7, sent for the next frame's sake.
constexpr std::size_t kDecscBytes = 2;

TEST(TtyRenderer, RandomFrameSequencesConvergeNoDearerThanThePlainDiff) {
  // On every frame: the terminal shows the frame; so does the plain diff
  // from the same state; and the renderer sends no more than the plain
  // diff, bar a DECSC it leaves for the next frame.
  for (const auto& setup : kSetups) {
    std::mt19937 rng(7);
    TermState st;
    Terminal term = terminalFor(setup.caps);
    Frame f = textPage();
    int savesAndRestores = 0;
    for (int step = 0; step < 300; ++step) {
      switch (rng() % 8) {
        case 7:  // a counter far from the rest, as a saved cursor's target
          f.at(12, 52) = Cell{static_cast<std::uint8_t>('0' + step % 10), 0x02};
          break;
        case 6:
          deal(f, 1 + rng() % 21, 1 + rng() % 74, static_cast<char>('2' + rng() % 8),
               static_cast<std::uint8_t>(rng()));
          break;
        case 0:
          f = scrolled(f, 1 + rng() % 3, "scrolled in");
          break;
        case 1:
          f = blankFrame(static_cast<std::uint8_t>(rng() % 128));
          break;
        case 2:
          f.at(1 + rng() % 25, 1 + rng() % 80) =
              Cell{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
          break;
        case 3:
          write(f, 1 + rng() % 25, 1 + rng() % 50, "some words here",
                static_cast<std::uint8_t>(rng()));
          break;
        case 4:
          for (int c = 1 + rng() % 80; c <= 80; ++c)
            f.at(1 + step % 25, c) = Cell{' ', static_cast<std::uint8_t>(rng())};
          break;
        default:
          f.cursorRow = 1 + rng() % 25;
          f.cursorCol = 1 + rng() % 80;
          f.cursorVisible = rng() % 4 != 0;
      }
      TermState plainState = st;
      Terminal plainTerm = term;
      term.resetCounts();
      const std::string bytes = render(st, f, setup.caps);
      term.feed(bytes);
      ASSERT_EQ(mismatches(term, f, setup.caps), "") << setup.name << ", step " << step;
      const std::string plain = renderPlain(plainState, f, setup.caps);
      plainTerm.feed(plain);
      ASSERT_EQ(mismatches(plainTerm, f, setup.caps), "") << setup.name << ", plain, step " << step;
      const std::size_t saving = term.counts().saves > 0 ? kDecscBytes : 0;
      ASSERT_LE(bytes.size(), plain.size() + saving) << setup.name << ", step " << step;
      savesAndRestores += term.counts().saves + term.counts().restores;
    }
    if (!setup.caps.ambiguousWide && setup.caps.saveCursor) {
      EXPECT_GT(savesAndRestores, 0) << setup.name;
    }
  }
}

TEST(TtyRenderer, SevenBitFinalPictureLeavesTheLineDrawingSet) {
  // The picture kept at the end ends on a separator line.
  const TermCaps c = sevenBitCaps(kTmuxLines);
  Frame f = blankFrame();
  write(f, 20, 1, "TOTAL", 0x07);
  for (int col = 1; col <= 80; ++col) f.at(21, col) = Cell{0xCD, 0x07};
  Terminal term = terminalFor(c);
  term.feed("\x1b)0\x0e");  // another program left the line-drawing set in use
  term.feed(pictureOnMainScreen(f, c));
  EXPECT_FALSE(term.lineDrawingInUse());
  EXPECT_EQ(term.at(20, 1).glyph, U'T');
  EXPECT_EQ(term.at(21, 80).glyph, U'─');
}

// Box-drawing glyphs by the lines that leave them: up, down, left, right.
std::optional<std::string_view> armsOf(char32_t glyph) {
  static const std::pair<std::string_view, std::string_view> kArms[] = {
      {"│║", "ud"},    {"─═", "lr"},    {"┤╡╢╣", "udl"},  {"├╞╟╠", "udr"},
      {"┬╤╥╦", "dlr"}, {"┴╧╨╩", "ulr"}, {"┼╪╫╬", "udlr"}, {"┐╕╖╗", "dl"},
      {"┌╒╓╔", "dr"},  {"└╘╙╚", "ur"},  {"┘╛╜╝", "ul"}};
  for (const auto& [glyphs, arms] : kArms) {
    const std::vector<char32_t> all = decodeUtf8(glyphs);
    if (std::find(all.begin(), all.end(), glyph) != all.end()) return arms;
  }
  return std::nullopt;
}

// The glyph a 7-bit terminal shows for each code, each drawn alone.
std::vector<char32_t> sevenBitGlyphs(const TermCaps& c) {
  std::vector<char32_t> shown;
  for (int code = 0; code < 256; ++code) {
    TermState st;
    Terminal term = terminalFor(c);
    Frame f = blankFrame();
    f.at(2, 2) = Cell{static_cast<std::uint8_t>(code), 0x07};
    term.feed(render(st, f, c));
    shown.push_back(term.at(2, 2).glyph);
  }
  return shown;
}

TEST(TtyRenderer, SevenBitGlyphsKeepTheirMeaning) {
  // Judged by the interpreter's own glyphs, not the console's table: text
  // exact; lines as lines with the same arms; every glyph still visible;
  // the suits and the half blocks of a card face readable and distinct.
  for (const auto& lines : {kXtermLines, kTmuxLines, std::optional<LineDrawing>()}) {
    const std::vector<char32_t> shown = sevenBitGlyphs(sevenBitCaps(lines));
    for (int code = 0; code < 256; ++code) {
      const char32_t pc = pcGlyph(static_cast<std::uint8_t>(code));
      const char32_t got = shown[static_cast<std::size_t>(code)];
      const std::string where = "code " + std::to_string(code);
      if (code >= 0x20 && code < 0x7F) {
        EXPECT_EQ(got, pc) << where;
      }
      const bool blankOnPc = pc == ' ' || pc == 0xA0;
      EXPECT_EQ(got == ' ', blankOnPc) << where;
      if (got < 0x80) continue;
      // From the line-drawing set: the glyph itself, the same lines, or
      // the set's shade for any shade.
      ASSERT_TRUE(lines) << where;
      const bool shade = pc == U'░' || pc == U'▒' || pc == U'▓';
      EXPECT_TRUE(got == pc || (armsOf(pc) && armsOf(pc) == armsOf(got)) || (shade && got == U'▒'))
          << where;
    }
    const auto distinct = [&](std::initializer_list<int> codes) {
      std::vector<char32_t> glyphs;
      for (const int code : codes) glyphs.push_back(shown[static_cast<std::size_t>(code)]);
      std::sort(glyphs.begin(), glyphs.end());
      return std::adjacent_find(glyphs.begin(), glyphs.end()) == glyphs.end();
    };
    EXPECT_TRUE(distinct({3, 4, 5, 6})) << "suits";
    EXPECT_TRUE(distinct({0xDD, 0xDE, ' '})) << "half blocks";
    if (lines) {
      EXPECT_EQ(armsOf(shown[0xCD]), "lr") << "the worksheet separator";
    }
  }
}

TEST(TtyRenderer, SevenBitFramesLeaveTheLineDrawingSet) {
  // Ending on a line, with the cursor hidden or shown: the set is left.
  for (const auto& lines : {kXtermLines, kTmuxLines}) {
    const TermCaps c = sevenBitCaps(lines);
    TermState st;
    Terminal term = terminalFor(c);
    Frame f = blankFrame();
    for (int col = 1; col <= 80; ++col) f.at(25, col) = Cell{0xCD, 0x07};
    f.cursorRow = 25;
    f.cursorCol = 80;
    for (const bool visible : {true, false}) {
      f.cursorVisible = visible;
      f.at(25, 80) = Cell{static_cast<std::uint8_t>(visible ? 0xC4 : 0xCD), 0x07};
      term.feed(render(st, f, c));
      EXPECT_FALSE(term.lineDrawingInUse());
      EXPECT_EQ(mismatches(term, f, c), "");
    }
  }
}

}  // namespace
}  // namespace console::tty

namespace {

TEST(TermCapsFromEnvironment, KnowsWhichTerminalsEraseInColour) {
  struct Row {
    const char* term;
    const char* colorTerm;
    const char* tmux;
    bool trueColour, backgroundErase, linuxConsole;  // GNU screen alone: no DECSC either
  };
  const Row rows[] = {
      {"xterm-256color", "truecolor", nullptr, true, true, false},
      {"screen.xterm-256color", nullptr, nullptr, false, false, false},  // GNU screen
      {"screen-256color", nullptr, "/tmp/tmux-0/default,1,0", false, true, false},
      {"tmux-256color", "24bit", "/tmp/tmux-0/default,1,0", true, true, false},
      {"linux", nullptr, nullptr, false, true, true},
      {nullptr, nullptr, nullptr, false, true, false},
  };
  for (const Row& row : rows) {
    const console::tty::TermCaps caps =
        console::tty::capsFromEnvironment(row.term, row.colorTerm, row.tmux);
    const std::string name = row.term ? row.term : "(no TERM)";
    EXPECT_EQ(caps.trueColour, row.trueColour) << name;
    EXPECT_EQ(caps.backgroundErase, row.backgroundErase) << name;
    EXPECT_EQ(caps.saveCursor, row.backgroundErase) << name;
    EXPECT_EQ(caps.linuxConsole, row.linuxConsole) << name;
  }
}

}  // namespace

namespace {

TEST(TermCapsFromEnvironment, TheStartupProbeTellsWidthAndRepeat) {
  // The column the cursor stands in after the probe's U+2550 and REP 3,
  // 'a' and REP 5: tmux 3.3 repeats only the 'a', xterm both.
  struct Row {
    int col;
    bool wide, unicode, ascii;
  };
  const Row rows[] = {
      {3, false, false, false}, {4, true, false, false}, {8, false, false, true},
      {9, true, false, true},   {11, false, true, true}, {15, true, true, true},
  };
  for (const Row& row : rows) {
    console::tty::TermCaps caps;
    console::tty::learnFromProbe(caps, row.col);
    EXPECT_EQ(caps.ambiguousWide, row.wide) << row.col;
    EXPECT_EQ(caps.repeatUnicode, row.unicode) << row.col;
    EXPECT_EQ(caps.repeatAscii, row.ascii) << row.col;
  }
  for (const int nonsense : {0, 1, 2, 5, 7, 12, 80}) {
    console::tty::TermCaps caps;
    caps.ambiguousWide = true;
    console::tty::learnFromProbe(caps, nonsense);
    EXPECT_TRUE(caps.ambiguousWide) << nonsense << " changes nothing";
    EXPECT_FALSE(caps.repeatAscii || caps.repeatUnicode) << nonsense;
  }
}

}  // namespace
