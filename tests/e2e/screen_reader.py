"""A tmux pane read back as cells: the text of capture-pane -e, its SGR
sequences followed, turned into rows of glyphs with their PC colours."""
import re
from typing import NamedTuple

# PC colour of each ANSI colour index (PC has blue in bit 0, ANSI red).
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
# The PC palette as 24-bit colours (brown is AA5500), index = PC colour.
PC_RGB = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
PC_NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white",
            "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta",
            "yellow", "bright white"]

# An SGR sequence, any other escape sequence (skipped), or one character.
TOKEN = re.compile(r"\x1b\[([0-9;:]*)m"
                   r"|\x1b\[[0-?]*[ -/]*[@-~]"
                   r"|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)?"
                   r"|\x1b.?"
                   r"|[\x0e\x0f]"
                   r"|(.)")


class Cell(NamedTuple):
    """One cell. A colour is a PC colour (0-15), the terminal's default
    colour as parse() was told, ("256", n) for another palette entry or
    ("rgb", r, g, b) for a 24-bit colour off the PC palette."""
    ch: str
    fg: object
    bg: object
    blink: bool


def _palette(n):
    if n < 8:
        return ANSI_TO_PC[n]
    return 8 + ANSI_TO_PC[n - 8] if n < 16 else ("256", n)


def _rgb(r, g, b):
    value = (r << 16) | (g << 8) | b
    return PC_RGB.index(value) if value in PC_RGB else ("rgb", r, g, b)


def _colour(values, i):
    """The 38/48 colour whose form starts at values[i]: (colour, next index)."""
    if i < len(values) and values[i] == 5 and i + 1 < len(values):
        return _palette(values[i + 1]), i + 2
    if i < len(values) and values[i] == 2 and i + 3 < len(values):
        return _rgb(*values[i + 1:i + 4]), i + 4
    return ("unknown",), len(values)


def _apply_sgr(params, pen, default_fg, default_bg):
    values = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        i += 1
        if v == 0:
            pen.update(fg=default_fg, bg=default_bg, blink=False, reverse=False)
        elif v in (5, 25):
            pen["blink"] = v == 5
        elif v in (7, 27):
            pen["reverse"] = v == 7
        elif 30 <= v <= 37:
            pen["fg"] = ANSI_TO_PC[v - 30]
        elif 90 <= v <= 97:
            pen["fg"] = 8 + ANSI_TO_PC[v - 90]
        elif v == 39:
            pen["fg"] = default_fg
        elif 40 <= v <= 47:
            pen["bg"] = ANSI_TO_PC[v - 40]
        elif 100 <= v <= 107:
            pen["bg"] = 8 + ANSI_TO_PC[v - 100]
        elif v == 49:
            pen["bg"] = default_bg
        elif v in (38, 48):
            colour, i = _colour(values, i)
            pen["fg" if v == 38 else "bg"] = colour


def parse(text, rows=25, cols=80, default_fg=None, default_bg=None):
    """The pane as `rows` rows of `cols` Cells. The terminal's default colours
    read as default_fg and default_bg (None keeps them apart from every PC
    colour); reverse video swaps the colours. Cells past the last one tmux
    holds were never drawn on: blanks on black."""
    grid = []
    pen = {"fg": default_fg, "bg": default_bg, "blink": False, "reverse": False}  # carries over line ends
    for line in text.split("\n")[:rows]:
        cells = []
        for m in TOKEN.finditer(line):
            if m.group(1) is not None:
                _apply_sgr(m.group(1), pen, default_fg, default_bg)
            elif m.group(2) is not None:
                fg, bg = (pen["bg"], pen["fg"]) if pen["reverse"] else (pen["fg"], pen["bg"])
                cells.append(Cell(m.group(2), fg, bg, pen["blink"]))
        grid.append(cells[:cols])
    blank = Cell(" ", default_fg, 0, False)
    grid += [[] for _ in range(rows - len(grid))]
    return [row + [blank] * (cols - len(row)) for row in grid]


def attribute(cell):
    """The cell's colours as a PC attribute byte (blink in bit 7), or None
    when they do not fit one."""
    fg, bg = cell.fg, cell.bg
    if not (isinstance(fg, int) and 0 <= fg < 16 and isinstance(bg, int) and 0 <= bg < 8):
        return None
    return (0x80 if cell.blink else 0) | bg << 4 | fg


def colour(name_or_number):
    return PC_NAMES.index(name_or_number) if isinstance(name_or_number, str) else name_or_number


def span_colours(grid, row, col, length, fg, bg):
    """Every cell of the span (row and col from 1) on background `bg`, every
    non-blank one in foreground `fg` (a blank's foreground does not show);
    colours as PC numbers or names."""
    fg, bg = colour(fg), colour(bg)
    return all(c.bg == bg and (c.ch == " " or c.fg == fg) for c in grid[row - 1][col - 1:col - 1 + length])


def text_of(grid, row, col=1, width=None):
    """The glyphs of a row from column `col` (both from 1), `width` of them
    or to its end; a cell may be any tuple that starts with its glyph."""
    cells = grid[row - 1][col - 1:]
    return "".join(c[0] for c in (cells if width is None else cells[:width]))
