#!/usr/bin/python3
"""Checks of the pane renderer: escape sequences read, cells drawn.

Usage: /usr/bin/python3 tools/screenshot/test_ansi2png.py   (needs python3-pil)"""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ansi2png  # noqa: E402
import boxdraw  # noqa: E402

ESC = "\x1b"
BLUE, WHITE, BLACK, GREY = (0, 0, 0xAA), (0xFF, 0xFF, 0xFF), (0, 0, 0), (0xAA, 0xAA, 0xAA)


def cell(text, x=0, y=0, cols=10, rows=2):
    ch, pen = ansi2png.parse(text, cols, rows)[y][x]
    return ch, ansi2png.colours(pen), pen


class EscapeSequences(unittest.TestCase):
    def test_colours_of_a_cell(self):
        cases = [  # (captured text, expected foreground, background)
            ("A", GREY, BLACK),                                   # the defaults
            (ESC + "[34;47mA", BLUE, GREY),
            (ESC + "[97;44mA", WHITE, BLUE),                      # bright foreground
            (ESC + "[30;104mA", BLACK, (0x55, 0x55, 0xFF)),       # bright background
            (ESC + "[38;5;196;48;5;21mA", (255, 0, 0), (0, 0, 255)),
            (ESC + "[38;5;244mA", (128, 128, 128), BLACK),        # the grey ramp
            (ESC + "[38;2;1;2;3;48;2;250;251;252mA", (1, 2, 3), (250, 251, 252)),
            (ESC + "[38:2::10:20:30mA", (10, 20, 30), BLACK),      # colon forms
            (ESC + "[48:5:46mA", GREY, (0, 255, 0)),
            (ESC + "[34;47;7mA", GREY, BLUE),                     # reverse
            (ESC + "[34;47;7;27mA", BLUE, GREY),
            (ESC + "[34;47;0mA", GREY, BLACK),                    # reset
            (ESC + "[34;47m" + ESC + "[mA", GREY, BLACK),          # empty is reset
            (ESC + "[34;47;39;49mA", GREY, BLACK),
            (ESC + "[>4;1mA", GREY, BLACK),                       # not SGR
        ]
        for text, fg, bg in cases:
            with self.subTest(text=repr(text)):
                ch, (got_fg, got_bg), _ = cell(text)
                self.assertEqual(ch, "A")
                self.assertEqual((got_fg, got_bg), (fg, bg))

    def test_attributes(self):
        _, _, pen = cell(ESC + "[1;4mA")
        self.assertTrue(pen.bold and pen.underline)
        _, _, pen = cell(ESC + "[1;4;22;24mA")
        self.assertFalse(pen.bold or pen.underline)

    def test_pen_carries_over_to_the_next_line(self):
        # tmux writes only the changes, so a line starts with the last line's pen.
        _, colours, _ = cell(ESC + "[97;44mA\nB", y=1)
        self.assertEqual(colours, (WHITE, BLUE))

    def test_cells_and_columns(self):
        grid = ansi2png.parse("a" + ESC + "]8;;http://x" + ESC + "\\b\u4e2dc\n", 6, 2)
        self.assertEqual([ch for ch, _ in grid[0]], ["a", "b", "\u4e2d", "", "c", " "])
        self.assertEqual([ch for ch, _ in grid[1]], [" "] * 6)  # not captured: blank
        grid = ansi2png.parse("abcdefgh", 4, 1)                  # longer than the pane
        self.assertEqual("".join(ch for ch, _ in grid[0]), "abcd")


class Drawing(unittest.TestCase):
    def test_box_arms(self):
        cases = {
            "\u2500": {"l": "light", "r": "light"},
            "\u2551": {"u": "double", "d": "double"},
            "\u2554": {"d": "double", "r": "double"},
            "\u2553": {"d": "double", "r": "light"},       # down double and right single
            "\u2558": {"u": "light", "r": "double"},       # up single and right double
            "\u256b": {"u": "double", "d": "double", "l": "light", "r": "light"},
            "\u253d": {"l": "heavy", "r": "light", "u": "light", "d": "light"},
            "\u2574": {"l": "light"},
            "\u2504": None,                                # a dashed line: the font's
            "\u256d": None,                                # an arc: the font's
            "A": None,
        }
        for ch, expected in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(boxdraw.arms(ch), expected)

    def render(self, text, cols, rows, cursor=None):
        return ansi2png.render(ansi2png.parse(text, cols, rows), 20, cursor)

    def test_one_image_cell_per_terminal_cell(self):
        image = self.render(ESC + "[97;44m  \n  ", 2, 2)
        self.assertEqual(image.size, (2 * 12, 2 * 24))
        self.assertEqual(set(image.getdata()), {BLUE})

    def test_lines_join_across_cells(self):
        # A double frame: both strokes of the top line run unbroken across the
        # cells, and the corner's outer stroke meets the outer line.
        image = self.render("\u2554\u2550\u2550\u2557\n\u2551  \u2551\n\u255a\u2550\u2550\u255d", 4, 3)
        lit = [[image.getpixel((x, y)) != BLACK for x in range(image.width)]
               for y in range(image.height)]
        rows_lit = [y for y in range(24) if lit[y][12] and lit[y][35]]
        self.assertEqual(len(rows_lit), 4)                        # two strokes of two pixels
        for y in rows_lit:
            self.assertTrue(all(lit[y][x] for x in range(12, 36)), "gap in row %d" % y)
        top = rows_lit[0]
        column = next(x for x in range(12) if lit[30][x])         # outer stroke of the sides
        self.assertTrue(lit[top][column], "the corner does not meet the side")
        self.assertTrue(all(lit[y][column] for y in range(top, 72 - top)))

    def test_blocks_fill_their_part_of_the_cell(self):
        image = self.render(ESC + "[37;40m\u2584\u2580\u2588", 3, 1)
        self.assertEqual(image.getpixel((5, 5)), BLACK)      # lower half: top is background
        self.assertEqual(image.getpixel((5, 20)), GREY)
        self.assertEqual(image.getpixel((17, 5)), GREY)      # upper half
        self.assertEqual(image.getpixel((17, 20)), BLACK)
        self.assertEqual(set(image.crop((24, 0, 36, 24)).getdata()), {GREY})

    def test_cursor_is_drawn_in_its_cell(self):
        plain = self.render(ESC + "[30;46m  ", 2, 1)
        with_cursor = self.render(ESC + "[30;46m  ", 2, 1, cursor=(1, 0))
        changed = {x for x in range(24) for y in range(24)
                   if plain.getpixel((x, y)) != with_cursor.getpixel((x, y))}
        self.assertTrue(changed and min(changed) >= 12)


if __name__ == "__main__":
    unittest.main()
