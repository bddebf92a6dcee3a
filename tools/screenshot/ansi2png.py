#!/usr/bin/python3
"""Renders a captured terminal screen (tmux capture-pane -e -p) to a PNG.

    ansi2png.py INPUT OUTPUT --cols 80 --rows 25 [--cursor X,Y] [--size 20]

One image cell per terminal cell, in DejaVu Sans Mono. The SGR escape
sequences are followed: the 8 and 16 colours (30-37, 90-97, 40-47, 100-107),
256 colours and direct colour (38;5;n, 38;2;r;g;b and the colon forms),
bold, faint, underline and reverse. Entries 16 to 255 of the 256 colours have
the values xterm defines for them (the ones dawnix chooses the nearest of for
the PC's colours); the basic 16 are drawn as the PC's text-mode palette. Lines, blocks and shades
are drawn as pixels so that neighbouring cells join without seams.
"""

import argparse
import re
import sys
import unicodedata

from PIL import Image, ImageDraw, ImageFont

sys.dont_write_bytecode = True  # no __pycache__ beside the tool
from boxdraw import draw_block, draw_box  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_REGULAR = FONT_DIR + "DejaVuSansMono.ttf"
FONT_BOLD = FONT_DIR + "DejaVuSansMono-Bold.ttf"

# The PC text-mode palette in ANSI order: black, red, green, yellow (brown),
# blue, magenta, cyan, white (light grey), then the bright eight.
PALETTE16 = [
    (0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
    (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
    (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
DEFAULT_FG = 7
DEFAULT_BG = 0


def palette256(n):
    """The colour of entry n of the 256-colour palette."""
    if n < 16:
        return PALETTE16[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return (steps[n // 36], steps[(n // 6) % 6], steps[n % 6])
    level = 8 + 10 * (n - 232)
    return (level, level, level)


class Pen:
    """The current graphic rendition: colours are palette indexes or RGB tuples."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = DEFAULT_FG
        self.bg = DEFAULT_BG
        self.bold = False
        self.faint = False
        self.underline = False
        self.reverse = False

    def copy(self):
        other = Pen()
        other.__dict__.update(self.__dict__)
        return other


def number(text):
    return int(text) if text.isdigit() else 0


def colon_colour(parts):
    """The colour of a colon form, 38:5:n or 38:2:[space]:r:g:b, or None."""
    if len(parts) >= 3 and parts[1] == "5":
        return number(parts[2]) % 256
    if len(parts) >= 5 and parts[1] == "2":
        return tuple(min(255, number(v)) for v in parts[-3:])
    return None


def apply_sgr(pen, text):
    """Applies the parameters of one SGR sequence ("1;37;44", "38:5:208") to pen."""
    groups = text.split(";") if text else ["0"]
    i = 0
    while i < len(groups):
        group = groups[i]
        i += 1
        if ":" in group:
            parts = group.split(":")
            colour = colon_colour(parts)
            if colour is not None and parts[0] in ("38", "48"):
                setattr(pen, "fg" if parts[0] == "38" else "bg", colour)
            elif parts[0] == "4":
                pen.underline = number(parts[1]) != 0  # 4:0 is no underline
            continue
        p = number(group)
        if p in (38, 48):
            # 38;5;n or 38;2;r;g;b: the colour takes the next parameters.
            kind = number(groups[i]) if i < len(groups) else 0
            if kind == 5 and i + 1 < len(groups):
                colour, i = number(groups[i + 1]) % 256, i + 2
            elif kind == 2 and i + 3 < len(groups):
                colour = tuple(min(255, number(v)) for v in groups[i + 1:i + 4])
                i += 4
            else:
                break  # malformed: the rest cannot be read reliably
            setattr(pen, "fg" if p == 38 else "bg", colour)
        elif p == 0:
            pen.reset()
        elif p == 1:
            pen.bold = True
        elif p == 2:
            pen.faint = True
        elif p in (4, 21):
            pen.underline = True
        elif p == 7:
            pen.reverse = True
        elif p == 22:
            pen.bold = pen.faint = False
        elif p == 24:
            pen.underline = False
        elif p == 27:
            pen.reverse = False
        elif 30 <= p <= 37:
            pen.fg = p - 30
        elif 90 <= p <= 97:
            pen.fg = p - 90 + 8
        elif 40 <= p <= 47:
            pen.bg = p - 40
        elif 100 <= p <= 107:
            pen.bg = p - 100 + 8
        elif p == 39:
            pen.fg = DEFAULT_FG
        elif p == 49:
            pen.bg = DEFAULT_BG


# A control sequence (group 2 is its final byte: m for SGR), an operating
# system command such as a hyperlink (skipped whole), another escape.
ESCAPE = re.compile(r"\x1b\[([0-9;:?<=>]*)[ -/]*([@-~])"
                    r"|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)?"
                    r"|\x1b[@-Z\\-_]|\x1b")
SGR_PARAMS = re.compile(r"[0-9;:]*")  # not the private forms such as \x1b[>4;1m


def cell_width(ch):
    """Columns the character takes: 2 for wide East Asian ones, 0 for combining marks."""
    if unicodedata.combining(ch):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


def parse(text, cols, rows):
    """The screen as rows of cells (char, Pen); cells not written are blank."""
    blank = Pen()
    grid = [[(" ", blank) for _ in range(cols)] for _ in range(rows)]
    pen = Pen()
    for y, line in enumerate(text.split("\n")[:rows]):
        x = 0
        pos = 0
        while pos < len(line):
            m = ESCAPE.match(line, pos)
            if m:
                if m.group(2) == "m" and SGR_PARAMS.fullmatch(m.group(1)):
                    apply_sgr(pen, m.group(1))
                pos = m.end()
                continue
            ch = line[pos]
            pos += 1
            if ch == "\r" or ord(ch) < 32:
                continue
            width = cell_width(ch)
            if width == 0:
                continue
            if x + width <= cols:
                grid[y][x] = (ch, pen.copy())
                if width == 2:
                    grid[y][x + 1] = ("", pen.copy())  # the right half of a wide one
            x += width
    return grid


def resolve(colour):
    return palette256(colour) if isinstance(colour, int) else colour


def colours(pen):
    """(foreground, background) RGB of a cell."""
    fg, bg = resolve(pen.fg), resolve(pen.bg)
    if pen.reverse:
        fg, bg = bg, fg
    if pen.faint:
        fg = tuple((f + b) // 2 for f, b in zip(fg, bg))
    return fg, bg


def render(grid, size, cursor):
    regular = ImageFont.truetype(FONT_REGULAR, size)
    bold = ImageFont.truetype(FONT_BOLD, size)
    ascent, descent = regular.getmetrics()
    cw, ch_ = round(regular.getlength("M")), ascent + descent
    rows, cols = len(grid), len(grid[0])
    image = Image.new("RGB", (cols * cw, rows * ch_))
    for y, row in enumerate(grid):
        for x, (ch, pen) in enumerate(row):
            if ch == "":
                continue  # drawn with the wide character on its left
            fg, bg = colours(pen)
            span = 2 if cell_width(ch) == 2 else 1
            tile = Image.new("RGB", (cw * span, ch_), bg)
            if ch != " " and not draw_block(tile, ch, fg) and not draw_box(tile, ch, fg):
                # Each glyph is clipped to its own cell.
                ImageDraw.Draw(tile).text((0, 0), ch, font=bold if pen.bold else regular, fill=fg)
            if pen.underline:
                ImageDraw.Draw(tile).line((0, ascent + 1, cw * span - 1, ascent + 1), fill=fg)
            if cursor == (x, y):
                # An underline cursor in the cell's own colour, as a PC shows it.
                ImageDraw.Draw(tile).rectangle((0, ch_ - 3, cw * span - 1, ch_ - 2), fill=fg)
            image.paste(tile, (x * cw, y * ch_))
    return image


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input", help="captured pane text with escape sequences ('-' for stdin)")
    parser.add_argument("output", help="PNG file to write")
    parser.add_argument("--cols", type=int, default=80)
    parser.add_argument("--rows", type=int, default=25)
    parser.add_argument("--size", type=int, default=20, help="font size in pixels")
    parser.add_argument("--cursor", help="X,Y (0-based) of a visible cursor")
    args = parser.parse_args()

    if args.input == "-":
        text = sys.stdin.read()
    else:
        with open(args.input, encoding="utf-8", errors="replace") as f:
            text = f.read()
    cursor = tuple(int(v) for v in args.cursor.split(",")) if args.cursor else None
    image = render(parse(text, args.cols, args.rows), args.size, cursor)
    image.save(args.output, optimize=True)


if __name__ == "__main__":
    main()
