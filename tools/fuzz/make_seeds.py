#!/usr/bin/env python3
"""Writes the seed corpora under tests/fuzz/<target>/.

The targets split their input with libFuzzer's FuzzedDataProvider: numbers
and flags are taken from the end of the input, texts and byte pieces from its
front. `Seed` builds an input the same way round, so each seed below reads as
the values the target will see. Run it again after changing a target's
input layout: python3 tools/fuzz/make_seeds.py
"""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Seed:
    def __init__(self):
        self.front = b""
        self.tail = []  # bytes in the order the target takes them

    def integer(self, value, lo, hi, size):
        """A number in lo..hi as ConsumeIntegralInRange<T> (sizeof T = size) reads it."""
        assert lo <= value <= hi, (value, lo, hi)
        span = hi - lo
        count = 0
        while count < size and (span >> (8 * count)) > 0:
            count += 1
        x = value - lo
        self.tail += [(x >> (8 * (count - 1 - i))) & 0xFF for i in range(count)]
        return self

    def flag(self, on):
        return self.integer(1 if on else 0, 0, 255, 1)

    def int8(self, v): return self.integer(v, -128, 127, 1)
    def int16(self, v): return self.integer(v, -32768, 32767, 2)
    def uint16(self, v): return self.integer(v, 0, 65535, 2)
    def int32(self, v): return self.integer(v, -2**31, 2**31 - 1, 4)
    def uint32(self, v): return self.integer(v, 0, 2**32 - 1, 4)

    def text(self, data):
        self.front += data.encode("latin-1") if isinstance(data, str) else data
        return self

    def bytes(self):
        return self.front + bytes(reversed(self.tail))


MODES = "MDY"


def datecheck():
    # mode, separator, type, largest day, year check, wildcards, text
    def seed(mode, text, type, largest=0, sep="/", yearcheck=False, wildcards=False):
        s = Seed().integer(MODES.index(mode), 0, 2, 4)
        if sep == "/":
            s.flag(True)
        else:
            s.flag(False).int8(ord(sep))
        s.integer(type, 0, 10, 4)
        if largest == 0:
            s.integer(0, 0, 2, 4)
        elif largest == 31:
            s.integer(1, 0, 2, 4)
        else:
            s.integer(2, 0, 2, 4).int16(largest)
        return s.flag(yearcheck).flag(wildcards).text(text)

    return {
        "type2_month_first": seed("M", "06/21/1993", 2),
        "type2_day_first": seed("D", "21/06/1993", 2),
        "type2_year_first": seed("Y", "1993/06/21", 2),
        "type2_largest31": seed("M", "02/30/1993", 2, largest=31),
        "type2_day_zero": seed("M", "12/00/1993", 2, largest=31),
        "type2_bad_month": seed("M", "13/01/1993", 2),
        "type2_year_check": seed("M", "12/31/2029", 2, yearcheck=True),
        "type2_dash": seed("M", "12-31-1993", 2, sep="-"),
        "type2_wildcards": seed("M", "**/**/****", 2, wildcards=True),
        "type1_year_first": seed("Y", "19930621", 1),
        "type1_month_first": seed("M", "06211993", 1),
        "type3": seed("M", "12/31/29", 3),
        "type4_year_first": seed("Y", "1993/06", 4),
        "type5": seed("D", "06/93", 5),
        "type6": seed("D", "21/06", 6),
    }


def dateparse():
    # mode, separator, type, a time record, dmstosec / sectohms values, text
    def seed(mode, text, type, hours=13, minutes=5, seconds=9, sep="/"):
        s = Seed().integer(MODES.index(mode), 0, 2, 4)
        if sep == "/":
            s.flag(True)
        else:
            s.flag(False).int8(ord(sep))
        s.integer(type, -1, 11, 4)
        s.int8(hours).int8(minutes).int8(seconds)
        s.integer(-6, -127, 127, 2).integer(30, 0, 59, 2).integer(0, 0, 59, 2)
        s.int32(86429).int16(97).int16(31).int16(0)
        return s.text(text)

    return {
        "type2_month_first": seed("M", "06/21/1993", 2),
        "type2_day_first": seed("D", "06/21/1993", 2),
        "type3_century": seed("M", "12/31/29", 3, hours=0, minutes=30, seconds=0),
        "type3_last_century": seed("M", "12/31/30", 3, hours=12, minutes=0, seconds=0),
        "type2_any_month": seed("M", "**/21/1993", 2),
        "type8_dash": seed("Y", "1993-Jun-21", 8, sep="-"),
        "raw_record": seed("M", "\x13\x5d\x06\x15", 0),
    }


def strtonum():
    # decimal character, decimals, terminated, then for a field of a given
    # width one byte that picks the width, then the field
    def field(text, width, decimals, comma=False):
        pick = width - 1  # width = 1 + pick % (len(text) + 1)
        return (Seed().flag(not comma).integer(decimals, 0, 9, 4).flag(False)
                .text(bytes([pick]) + text.encode()))

    def whole(text, decimals, comma=False):
        return Seed().flag(not comma).integer(decimals, 0, 9, 4).flag(True).text(text)

    return {
        "blank_minus": field(" -6", 3, 0),
        "truncated": whole("12.345", 2),
        "scaled": whole("12.5", 2),
        "point_only": whole("12.", 2),
        "no_point": whole("12", 2),
        "separator": whole("1,234", 0),
        "trailing_minus": whole("12-", 0),
        "decimal_comma": whole("1.234,56", 2, comma=True),
        "width_inside": field("123456789", 4, 0),
    }


def numtostr():
    # decimal character, value, width, flags
    def seed(value, width, flags, comma=False):
        return Seed().flag(not comma).int32(value).integer(width, -3, 24, 4).uint16(flags)

    return {
        "blank_commas": seed(12345, 9, 0x30),
        "negative_commas": seed(-12345, 9, 0x30),
        "zero_commas": seed(12345, 9, 0x20),
        "decimals_commas": seed(1234567, 10, 0x32),
        "decimals": seed(1234, 6, 2),
        "fraction": seed(50, 6, 0x12),
        "zero": seed(0, 5, 0x10),
        "overlong": seed(123456, 4, 0),
        "two_digits": seed(7, 2, 0),
        "decimal_comma": seed(1234567, 10, 0x32, comma=True),
        "most_negative": seed(-2**31, 19, 0x37),
    }


def align():
    # decimal character, routine, value, flags, terminated, width pick, text
    names = ["left", "right", "center", "commas", "zeroblank", "numtofield"]

    def seed(routine, text, width=None, value=0, flags=0):
        s = Seed().flag(True).integer(names.index(routine), 0, 5, 4).int32(value).uint16(flags)
        if width is None:
            return s.flag(True).integer(0, 0, 255, 1).text(text)
        return s.flag(False).integer(width - 1, 0, 255, 1).text(text)

    return {
        "center": seed("center", "abc       ", 10),
        "right": seed("right", "ab   ", 5),
        "left": seed("left", "   ab", 5),
        "left_terminated": seed("left", "  abc"),
        "commas": seed("commas", "0001234567", 10),
        "commas_minus": seed("commas", "-001234567", 10),
        "zeroblank": seed("zeroblank", "-0012", 5),
        "zeroblank_separators": seed("zeroblank", "0,012,345", 9),
        "numtofield": seed("numtofield", "##########", 10, value=1234567, flags=0x32),
    }


def sunevents():
    # calendar record or raw, date, latitude, longitude (west positive), zone
    def seed(year, month, day, lat, lon, zone, raw=False):
        s = Seed().flag(not raw)
        if raw:
            s.int8(year // 100).int8(year % 100).int8(month).int8(day)
        else:
            s.integer(year // 100, 0, 99, 1).integer(year % 100, 0, 99, 1)
            s.integer(month, 1, 12, 1).integer(day, 0, 31, 1)
        return s.int16(lat).int16(lon).int16(zone)

    return {
        "new_york_june": seed(1993, 6, 21, 40 * 60 + 43, 74 * 60, -240),
        "london_december": seed(1993, 12, 21, 51 * 60 + 30, 7, 0),
        "tromso_midsummer": seed(2024, 6, 21, 69 * 60 + 39, -18 * 60 - 57, 120),
        "tromso_midwinter": seed(2024, 12, 21, 69 * 60 + 39, -18 * 60 - 57, 60),
        "sydney": seed(2000, 1, 1, -(33 * 60 + 52), -(151 * 60 + 12), 660),
        "equator_day_zero": seed(2000, 3, 0, 0, 0, 0),
        "date_line": seed(1999, 12, 31, 0, 180 * 60, 720),
        "extremes": seed(2029, 2, 31, 32767, -32768, 32767),
    }


def termdecode():
    # short gaps only, start time, the mouse pointer's x and y ranges (the
    # whole screen), then per piece: gap, length, the bytes, a tick half
    # way, a read of the events
    def seed(pieces, short=True, start=1000):
        s = Seed().flag(short).uint32(start).uint16(0).uint16(79 * 8).uint16(0).uint16(24 * 8)
        since = 0
        for gap, data in pieces:
            data = data.encode("latin-1") if isinstance(data, str) else data
            if short:
                s.integer(gap, 0, 49 - since, 4)
            else:
                s.integer(gap, 0, 150, 4)
            since = 0 if data else since + gap
            s.integer(len(data), 0, 24, 8)
            s.text(data)
            s.flag(False).flag(True)
        return s

    return {
        "arrows": seed([(0, "\x1b[A\x1b[B"), (5, "\x1b[C\x1bOD")]),
        "function_keys": seed([(0, "\x1bOP\x1b[15~\x1b[24~"), (3, "\x1b[[A")]),
        "modified": seed([(0, "\x1b[1;5C\x1b[1;3D\x1b[5;2~")]),
        "sgr_mouse": seed([(0, "\x1b[<0;10;5M"), (20, "\x1b[<32;11;5M"), (20, "\x1b[<0;11;5m")]),
        "x10_mouse": seed([(0, "\x1b[M !!"), (10, "\x1b[M#!!")]),
        "split_sequence": seed([(0, "\x1b"), (10, "["), (10, "1;5"), (10, "A")]),
        "utf8": seed([(0, "caf\xc3"), (1, "\xa9 \xe2\x94\x80")]),
        "alt_letters": seed([(0, "\x1bx\x1b1\x1b\x7f")]),
        "lone_esc": seed([(0, "\x1b"), (120, "a")], short=False),
        "esc_bracket_timeout": seed([(0, "\x1b["), (60, "A")], short=False),
        "keypad": seed([(0, "\x1bOM\x1bOj\x1bOX")]),
    }


CITY_LINES = [
    "Oklahoma City OK        N35 28 W 97 31 CST Y    ",
    "Quito EC                S 0 14 W 78 31 ECT N    ",
    "Sydney AU               S33 52 E151 12 AET N    ",
    "Tromso NO               N69 39 E 18 57 CET Y    ",
    "Kathmandu NP            N27 42 E 85 19 NPT N    ",
]
ZONE_LINES = [
    "CST Central Standard Time   -06:00",
    "AET Australian Eastern Time  10:00",
    "NPT Nepal Time               05:45",
    "SST American Samoa Time     -11:00",
]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def citydb():
    # first byte: bit 0 dawntab's rules, bit 1 TIMEZONE.DAT; then the file
    def seed(options, text):
        return Seed().text(bytes([options])).text(text)

    cities = crlf(["* Cities: name, latitude, longitude, time zone, daylight-saving flag"] + CITY_LINES)
    zones = crlf(["* Time zones: code, description, offset"] + ZONE_LINES)
    return {
        "cities_dawnix": seed(0, cities),
        "cities_dawntab": seed(1, cities),
        "cities_lf_lower": seed(1, "oklahoma city ok" + CITY_LINES[0][16:] + "\n" + CITY_LINES[1] + "\n"),
        "cities_short_line": seed(0, crlf(CITY_LINES[:2]) + "Short XX                N35 28 W 97\r\n"),
        "cities_duplicate": seed(1, crlf(CITY_LINES[:2] + CITY_LINES[:1])),
        "zones_dawnix": seed(2, zones),
        "zones_dawntab": seed(3, zones + "\x01 control line\r\n"),
        "zones_no_final_line_end": seed(2, crlf(ZONE_LINES[:2]) + ZONE_LINES[2]),
    }


def tznames():
    # year (2 bytes, little end first), month, day; then the file
    def seed(year, month, day, text):
        return Seed().text(bytes([year & 0xFF, year >> 8, month - 1, day - 1])).text(text)

    names = crlf(["* Zone keys of CITIES.DAT (columns 45-48) and their tz database zones",
                  "   1 America/Chicago", "   2 Australia/Sydney", "   3 Europe/Dublin",
                  "  42 Africa/Casablanca", "9999 Pacific/Apia"])
    return {
        "bundled_style": seed(2026, 3, 21, names),
        "no_final_line_end": seed(2011, 12, 30, "   1 Pacific/Apia\r\n   2 UTC"),
        "refused_names": seed(1993, 6, 21, crlf(["   1 ../../etc/passwd", "   2 /etc/localtime",
                                                 "   3 file:/etc/passwd", "   1 America/Denver"])),
        "malformed": seed(2100, 2, 30, crlf(["1    Europe/London", "  2Europe/London",
                                             "   0 UTC", "  -3 UTC", "\x00\xff binary",
                                             "   3 Europe/London   \r"])),
        "duplicates": seed(1970, 1, 1, crlf(["   1 Asia/Tokyo", "   1 Asia/Kolkata"])),
        "utf8_mark": seed(2040, 7, 1, "\xef\xbb\xbf   1 America/Sao_Paulo\n"),
    }


BUNDLED_CFG_COMMENT = [
    "* DAWNTAB.CFG - the chart that dawntab prints.",
    "*",
]
HEADINGS = [
    "                      SUNRISE, SUNSET AND CIVIL TWILIGHT",
    " ",
    "City             Zone     Date  Dawn  Rise   Set  Dusk   Day  Twil Light Night",
    "----------------- --- -------- ----- ----- ----- ----- ----- ----- ----- -----",
]


def dawntabcfg():
    fmt = "C17 Z3 D8 W5 R5 S5 K5 L5 T5 B5 N5"

    def cfg(settings, format=fmt, headings=HEADINGS, comments=BUNDLED_CFG_COMMENT, end="\r\n"):
        return Seed().text("".join(line + end for line in comments + [settings, format] + headings))

    return {
        "bundled": cfg("060 M 4 C 2 1 / :"),
        "day_first_12_hour": cfg("066 D 2 N 3 1 . ."),
        "year_first_dash": cfg("000 Y 4 A 1 1 - :", end="\n"),
        "no_separators": cfg("55  M 4 C 2 1"),
        "short_settings": cfg("60 M"),
        "bad_twilight": cfg("060 M 4 X 2 1 / :"),
        "negative_page": cfg("-60 M 4 C 2 1 / :"),
        "no_comments_no_headings": cfg("060 M 4 C 2 1 / :", headings=[], comments=[]),
        "long_heading": cfg("060 M 4 C 2 1 / :", headings=["=" * 200]),
    }


def driver():
    # first byte: bits 0-1 date order (M, D, Y), bit 2 24-hour clock,
    # bits 3-4 twilight (civil, nautical, astronomical); then the file
    def seed(options, lines, end="\r\n"):
        return Seed().text(bytes([options])).text("".join(line + end for line in lines))

    def line(city, date, zone=""):
        return city.ljust(26) + date + (" " + zone if zone else "")

    return {
        "sample": seed(4, ["* SAMPLE.DRV - cities and dates for dawntab.",
                           line("Oklahoma City OK", "01/21/2026"), line("", "06/21/2026"),
                           line("Sydney AU", "12/21/2026"), line("     ", "06/21/2026", "CST")]),
        "day_first": seed(1 | 8, [line("Tromso NO", "21/06/2024"), line("Tromso NO", "21/12/2024")]),
        "year_first": seed(2 | 16, [line("Quito EC", "2000/03/20"), line("kathmandu np", "2029/12/31")], end="\n"),
        "unknown_zone": seed(0, [line("Nowhere XX", "02/30/1993", "QQQ")]),
        "city_not_found": seed(0, [line("Atlantis XX", "06/21/1993")]),
        "bad_date": seed(0, [line("Oklahoma City OK", "13/01/1993")]),
        "short_lines": seed(0, ["Oklahoma City OK", line("Quito EC", "06/21/19")]),
    }


def chartformat():
    # 24-hour clock, twilight (civil, nautical, astronomical), time
    # separator, then the format line
    def seed(format, hours24=True, twilight=0, sep=":"):
        s = Seed().flag(hours24).integer(twilight, 0, 2, 4)
        if sep == ":":
            s.flag(True)
        else:
            s.flag(False).int8(ord(sep))
        return s.text(format)

    return {
        "bundled": seed("C17 Z3 D8 W5 R5 S5 K5 L5 T5 B5 N5"),
        "full_widths": seed("C24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5", hours24=False),
        "wider_than_fields": seed("Z24 D24 R24", twilight=2, sep="."),
        "blanks_and_signs": seed("C 10  R+5 S 05"),
        "bad_letter": seed("C17 X3"),
        "bad_length": seed("C25"),
        "no_length": seed("R"),
        "empty": seed(""),
    }


def dawnixcfg():
    # the file itself
    def block(**changes):
        fields = {
            "cityName": b"Oklahoma City OK       \0", "zoneCode": b"CST", "videoMode": b"F",
            "resetMode": b"N", "cursorSize": b"S", "clearScreen": b"Y", "timeMode": b"2",
            "timeSeparator": b":", "dateMode": b"M", "dateSeparator": b"/", "leftColumn": bytes([14]),
            "colourScheme": b"C", "reserved": bytes(63),
        }
        for k, v in changes.items():
            fields[k] = v.encode("latin-1") if isinstance(v, str) else v
        data = b"".join(fields.values())
        assert len(data) == 100, len(data)
        return data

    def seed(data):
        return Seed().text(data)

    city = b"Sydney AU               "
    return {
        "default": seed(block()),
        "sydney_day_first": seed(block(cityName=city, zoneCode="AET", dateMode="D", dateSeparator=".")),
        "year_first_24_hour": seed(block(dateMode="Y", dateSeparator="-", timeMode="4", timeSeparator=".")),
        "bios_reset_big_cursor": seed(block(videoMode="B", resetMode="Y", cursorSize="B", clearScreen="N")),
        "white_scheme_left": seed(block(colourScheme="W", leftColumn=bytes([1]))),
        "blue_scheme_far_right": seed(block(colourScheme="B", leftColumn=bytes([255]))),
        "column_zero": seed(block(leftColumn=bytes([0]))),
        "reserved_bytes": seed(block(reserved=bytes(range(1, 64)))),
        "empty": seed(b""),
        "half": seed(block()[:50]),
        "double": seed(block() + block(dateMode="D")),
    }


def dawnixkeys():
    # one byte a key: printable ASCII typed, 0x00 Enter, 0x01 Esc, 0x02 Tab,
    # 0x05-0x08 Up Down Left Right, 0x0F F1, 0x10 F2, 0x12 F4, 0x13 F5,
    # 0x16 Ctrl+Y; 0x7F column row: a click (0-based cell)
    ENTER, ESC, TAB, DOWN, F1, F2, F4, F5, CTRL_Y = "\x00", "\x01", "\x02", "\x06", "\x0f", "\x10", "\x12", "\x13", "\x16"

    def click(column, row):
        return "\x7f" + chr(column - 1) + chr(row - 1)

    return {
        "date": Seed().text("06211993" + ENTER),
        "bad_date": Seed().text("13451993" + ENTER + CTRL_Y + "02301993" + ENTER),
        "city_list": Seed().text(F4 + "Syd" + ENTER),
        "zone_list": Seed().text(F5 + DOWN + DOWN + ENTER),
        "about": Seed().text(F1 + "C"),
        "setup_day_first": Seed().text(F1 + "S" + TAB * 6 + "D" + F2),
        "setup_twice": Seed().text(F1 + "S" + TAB * 4 + "4" + F2 + F1 + "S" + TAB * 9 + "W" + F2),
        "setup_escape": Seed().text(F1 + "S" + "B" + ESC),
        "clicks": Seed().text(click(16, 18) + click(30, 18) + click(40, 10)),
    }


def tzif():
    # copies of the system's zone files: daylight saving by a TZ string,
    # negative daylight saving, none at all, a rule with negative times
    def zone(name):
        with open(os.path.join("/usr/share/zoneinfo", name), "rb") as f:
            return Seed().text(f.read())
    return {name.replace("/", "_"): zone(name) for name in
            ["America/Denver", "Europe/Dublin", "Etc/UTC", "America/Nuuk", "Australia/Lord_Howe"]}


TARGETS = {
    "datecheck": datecheck,
    "dateparse": dateparse,
    "strtonum": strtonum,
    "numtostr": numtostr,
    "align": align,
    "sunevents": sunevents,
    "termdecode": termdecode,
    "citydb": citydb,
    "tznames": tznames,
    "tzif": tzif,
    "dawntabcfg": dawntabcfg,
    "driver": driver,
    "chartformat": chartformat,
    "dawnixcfg": dawnixcfg,
    "dawnixkeys": dawnixkeys,
}


def main(names):
    for name in names or TARGETS:
        out = os.path.join(ROOT, "tests", "fuzz", name)
        os.makedirs(out, exist_ok=True)
        for seedname, seed in TARGETS[name]().items():
            with open(os.path.join(out, seedname), "wb") as f:
                f.write(seed.bytes())


if __name__ == "__main__":
    main(sys.argv[1:])
