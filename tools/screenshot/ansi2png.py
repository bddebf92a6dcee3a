#!/usr/bin/python3
"""Renders a captured terminal screen (tmux capture-pane -e -p) to a PNG.

    ansi2png.py INPUT OUTPUT --cols 80 --rows 25 [--cursor X,Y] [--size 20]

One image cell per terminal cell, in DejaVu Sans Mono. The SGR escape
sequences are followed: the 8 and 16 colours (30-37, 90-97, 40-47, 100-107),
256 colours and direct colour (38;5;n, 38;2;r;g;b and the colon forms),
bold, faint, underline and reverse. The 16 colours are the PC's text-mode
palette, as the program was made to be seen on it. Block and shade
characters are drawn as pixels so that neighbouring cells join without seams.
"""

import argparse
import re
import sys
import unicodedata

from PIL import Image, ImageDraw, ImageFont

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


def extended_colour(params, i):
    """Reads the colour after a 38 or 48 at params[i]; returns (colour, next index)."""
    if i + 1 < len(params) and params[i + 1] == 5 and i + 2 < len(params):
        return params[i + 2] % 256, i + 3
    if i + 1 < len(params) and params[i + 1] == 2 and i + 4 < len(params):
        rgb = tuple(max(0, min(255, v)) for v in params[i + 2:i + 5])
        return rgb, i + 5
    return None, len(params)


def apply_sgr(pen, text):
    """Applies the parameters of one SGR sequence ("1;37;44", "38:5:208") to pen."""
    # Colon sub-parameters (38:2::r:g:b) read as plain ones; an empty one is 0.
    fields = re.split("[;:]", text) if text else ["0"]
    if ":" in text and len(fields) == 6 and fields[1] == "2":
        del fields[2]  # the colour-space slot of 38:2:<space>:r:g:b
    params = [int(f) if f.isdigit() else 0 for f in fields]
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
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
        elif p in (38, 48):
            colour, i = extended_colour(params, i)
            if colour is not None:
                if p == 38:
                    pen.fg = colour
                else:
                    pen.bg = colour
            continue
        i += 1


ESCAPE = re.compile(r"\x1b\[([0-9;:?]*)([@-~])|\x1b[@-Z\\-_]|\x1b")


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
                if m.group(2) == "m":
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


# Shades as fractions of a 2 x 2 pixel tile lit in the foreground colour.
SHADES = {"\u2591": ((1, 0), (0, 0)), "\u2592": ((1, 0), (0, 1)), "\u2593": ((1, 1), (0, 1))}


def draw_block(tile, ch, fg):
    """Draws a block or shade character as pixels; False if ch is not one."""
    w, h = tile.size
    draw = ImageDraw.Draw(tile)
    boxes = {
        "\u2580": (0, 0, w, h // 2),          # upper half
        "\u2584": (0, h - h // 2, w, h),      # lower half
        "\u2588": (0, 0, w, h),               # full block
        "\u258c": (0, 0, w // 2, h),          # left half
        "\u2590": (w - w // 2, 0, w, h),      # right half
    }
    if ch in boxes:
        x0, y0, x1, y1 = boxes[ch]
        draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=fg)
        return True
    if ch in SHADES:
        pattern = SHADES[ch]
        pixels = tile.load()
        for y in range(h):
            for x in range(w):
                if pattern[y % 2][x % 2]:
                    pixels[x, y] = fg
        return True
    return False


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
            if not draw_block(tile, ch, fg) and ch != " ":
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
