#!/usr/bin/env python3
"""dawntab --svg, checked with tools that are not ours: Python's XML parser
reads the file, Debian's rsvg-convert renders it, and the pixels of the
rendered PNG (read by the small decoder below) must show the band of each
day and hour where it belongs.

Usage: svgyear_test.py BUILD_DIR SOURCE_DIR
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
import zlib

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]

# The plot's layout and colours, as dawntab/svgyear.h fixes them.
PLOT_LEFT, PLOT_TOP, DAY_WIDTH, HOUR_HEIGHT = 70, 90, 2, 20
BANDS = {"night": (0x0B, 0x1A, 0x3A), "astronomical": (0x23, 0x40, 0x7A), "nautical": (0x4A, 0x6F, 0xB5),
         "civil": (0x93, 0xB4, 0xE6), "day": (0xFF, 0xE7, 0xA0)}
SVG = "{http://www.w3.org/2000/svg}"


def readpng(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def band(pixel):
    """The band whose colour the pixel is (exactly: the plot is drawn with crisp edges)."""
    for name, colour in BANDS.items():
        if pixel == colour:
            return name
    return None


def pixel_of(rows, day_index, hour, minute=0):
    """The pixel of a day (0-based) at a clock time: the unit just above the
    minute's line holds the 3 minutes that start there."""
    x = PLOT_LEFT + day_index * DAY_WIDTH
    y = PLOT_TOP + 24 * HOUR_HEIGHT - (hour * 60 + minute) * HOUR_HEIGHT // 60 - 1
    return rows[y][x]


class SvgYear(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("rsvg-convert"):
            raise unittest.SkipTest("rsvg-convert (librsvg2-bin) not installed")
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_svg.")
        cls.pictures = {}
        for key, args in {
            "denver": ["--city", "Denver CO", "--year", "2026"],
            "tromso": ["--at", "69.65,18.96", "--zone", "Europe/Oslo", "--year", "2026"],
            "longyearbyen": ["--city", "Longyearbyen SJ", "--year", "2026", "--precise"],
            "singapore": ["--city", "Singapore SG", "--year", "2026"],
        }.items():
            svg = os.path.join(cls.dir, key + ".svg")
            with open(svg, "wb") as out:
                run = subprocess.run([os.path.join(cls.dir, "dawntab"), "--svg"] + args, stdout=out,
                                     stderr=subprocess.PIPE, timeout=60)
            assert run.returncode == 0, run.stderr
            png = os.path.join(cls.dir, key + ".png")
            subprocess.run(["rsvg-convert", svg, "-o", png], check=True, timeout=60)
            cls.pictures[key] = (svg, readpng(png))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def texts(self, key):
        root = ET.parse(self.pictures[key][0]).getroot()
        return [t.text or "" for t in root.iter(SVG + "text")] + [root.find(SVG + "title").text]

    def test_well_formed_with_title_axes_and_legend(self):
        root = ET.parse(self.pictures["denver"][0]).getroot()
        self.assertEqual(root.tag, SVG + "svg")
        texts = self.texts("denver")
        self.assertIn("Denver CO, 2026 (classic method)", root.find(SVG + "title").text)
        for label in ["Jan", "Jun", "Dec", "00:00", "12:00", "24:00", "Night", "Astronomical twilight",
                      "Nautical twilight", "Civil twilight", "Day", "Equinox, solstice", "Clock change"]:
            self.assertIn(label, texts)
        self.assertIn("precise method", self.texts("longyearbyen")[-1])

    def test_daylight_saving_named_only_where_the_zone_keeps_it(self):
        for key, saving in (("denver", True), ("tromso", True), ("singapore", False)):
            where = [t for t in self.texts(key) if "hours of local clock time" in t]
            self.assertEqual(len(where), 1, key)
            self.assertEqual("daylight-saving time included" in where[0], saving, (key, where[0]))
        self.assertIn("No change of the clock", self.texts("singapore"))

    def test_denver_bands_where_they_belong(self):
        width, height, rows = self.pictures["denver"][1]
        june21 = 171  # day of the year 172, 0-based
        self.assertEqual(band(pixel_of(rows, june21, 12)), "day")
        self.assertEqual(band(pixel_of(rows, june21, 0)), "night")
        # Sunrise 05:32, civil dawn 04:59, nautical 04:18, astronomical
        # 03:30 MDT (the chart's times): the band between each pair.
        for hour, minute, expected in [(3, 0, "night"), (3, 50, "astronomical"), (4, 35, "nautical"),
                                       (5, 15, "civil"), (5, 45, "day"), (20, 50, "civil"), (22, 50, "night")]:
            self.assertEqual(band(pixel_of(rows, june21, hour, minute)), expected, f"{hour}:{minute:02d}")
        # The clock change: sunrise is at 06:00 MDT in mid-March after the
        # change (8 March) and near 07:00 MST the week before it.
        self.assertEqual(band(pixel_of(rows, 59, 6, 30)), "civil")  # 1 March, 06:30 MST: not yet up
        self.assertEqual(band(pixel_of(rows, 70, 7, 45)), "day")    # 12 March, 07:45 MDT: up

    def test_tromso_has_no_night_colour_in_june(self):
        width, height, rows = self.pictures["tromso"][1]
        june = range(151, 181)
        colours = {band(rows[y][PLOT_LEFT + d * DAY_WIDTH]) for d in june
                   for y in range(PLOT_TOP, PLOT_TOP + 24 * HOUR_HEIGHT)}
        self.assertEqual(colours, {"day"})  # midnight sun all of June
        december = {band(rows[y][PLOT_LEFT + d * DAY_WIDTH]) for d in range(340, 350)
                    for y in range(PLOT_TOP, PLOT_TOP + 24 * HOUR_HEIGHT)}
        self.assertNotIn("day", december)    # polar night
        self.assertIn("night", december)
        notes = " ".join(self.texts("tromso"))
        self.assertIn("Midnight sun (no sunset):", notes)
        self.assertIn("Polar night (no sunrise):", notes)

    def test_no_event_notes_of_the_far_north(self):
        notes = [t for t in self.texts("longyearbyen") if t.startswith(("Midnight", "Polar", "No full"))]
        # Longyearbyen (78 N): midnight sun about 20 April to 23 August, polar
        # night about 27 October to 15 February.
        patterns = [r"Midnight sun \(no sunset\): (19|20|21) Apr to (22|23|24) Aug$",
                    r"Polar night \(no sunrise\): 1 Jan to (13|14|15|16) Feb; (26|27|28) Oct to 31 Dec$"]
        for pattern in patterns:
            self.assertTrue(any(re.match(pattern, t) for t in notes), (pattern, notes))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
