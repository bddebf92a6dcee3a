#!/usr/bin/env python3
"""Invariants of the committed CITIES.DAT, TIMEZONE.DAT and TZNAMES.DAT.

Usage: test_data.py [DATA_DIR]   (default: data/ of this repository)"""

import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dstrule  # noqa: E402

DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
CITY_FILE_LIMIT = 131050
# The default city as the classic programs read it (columns 1-44), then its zone key.
DEFAULT_RECORD = b"Oklahoma City OK        N35 28 W 97 31 CST Y"
COORDS = re.compile(rb"([NS])([ \d]\d) ([0-5]\d) ([EW])([ \d]{2}\d) ([0-5]\d) ([A-Z]{3}) ([YN])"
                    rb"( {0,3}[1-9]\d{0,3})")
NAME_LINE = re.compile(rb"( {0,3}[1-9]\d{0,3}) ([A-Za-z0-9_+./-]+)\r\n")
ZONE = re.compile(rb"([A-Z]{3}) ([ -~]{23}) ([ -]\d\d):(\d\d)")


def read_lines(name):
    with open(os.path.join(DATA_DIR, name), "rb") as f:
        data = f.read()
    return data, data.splitlines(keepends=True)


def records(lines):
    return [line for line in lines if not line.startswith(b"*")]


def strtonum(text):
    """The loaders' reading of a number field: digits count, a '-' anywhere negates."""
    value = int(b"".join(re.findall(rb"\d", text)) or b"0")
    return -value if b"-" in text else value


def zone_minutes(line):
    """The offset as the programs compute it: the sign of the hours applies to the whole."""
    hours, minutes = strtonum(line[28:31]), strtonum(line[32:34])
    return -(abs(hours) * 60 + minutes) if hours < 0 else hours * 60 + minutes


class CityFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data, cls.lines = read_lines("CITIES.DAT")
        cls.cities = records(cls.lines)

    def test_size_leaves_every_city_within_both_loaders_capacity(self):
        self.assertLess(len(self.data), CITY_FILE_LIMIT)
        n = min(len(self.data), CITY_FILE_LIMIT)
        self.assertLessEqual(len(self.cities), n // 49)   # the batch program's capacity
        self.assertGreater(len(self.cities), 2000)

    def test_every_line_is_a_crlf_line_read_in_one_piece(self):
        self.assertTrue(self.data.endswith(b"\r\n"))
        for line in self.lines:
            self.assertTrue(line.endswith(b"\r\n") and b"\r" not in line[:-2], line)
            self.assertLessEqual(len(line), 81, line)
            self.assertTrue(all(32 <= c <= 126 for c in line[:-2]), line)

    def test_city_lines_have_the_record_columns(self):
        for line in self.cities:
            with self.subTest(line=line):
                self.assertEqual(len(line), 50)
                name, coords = line[:24], line[24:48]
                self.assertRegex(name, rb"^[!-~][ -~]*? [A-Z]{2} *$")
                self.assertNotEqual(name[:1], b" ")
                m = COORDS.fullmatch(coords)
                self.assertIsNotNone(m, coords)
                self.assertEqual(len(m[9]), 4)   # the key right-aligned in columns 45-48
                lat_deg, lat_min = int(m[2]), int(m[3])
                lon_deg, lon_min = int(m[5]), int(m[6])
                self.assertLessEqual(lat_deg * 60 + lat_min, 90 * 60)
                self.assertLessEqual(lon_deg * 60 + lon_min, 180 * 60)

    def test_names_are_unique_and_sorted_as_the_batch_program_compares_them(self):
        upper = [line[:24].upper() for line in self.cities]
        self.assertEqual(len(set(upper)), len(upper))
        self.assertEqual(upper, sorted(upper))

    def test_default_city_line_is_exact(self):
        lines = [line for line in self.lines if line.startswith(DEFAULT_RECORD)]
        self.assertEqual(len(lines), 1)
        self.assertEqual(len(lines[0]), 50)
        key = int(lines[0][44:48])
        _, names = read_lines("TZNAMES.DAT")
        self.assertIn(b"%4d America/Chicago\r\n" % key, names)

    def test_zone_and_flag_of_known_cities(self):
        by_name = {line[:24].rstrip(): line[24:48] for line in self.cities}
        cases = [  # (city, zone code, daylight-saving flag)
            (b"Oklahoma City OK", b"CST", b"Y"), (b"Phoenix AZ", b"MST", b"N"),
            (b"Regina SK", b"CST", b"N"), (b"Honolulu HI", b"HST", b"N"),
            (b"St. John's NL", b"NST", b"Y"), (b"London GB", b"GMT", b"Y"),
            (b"Berlin DE", b"CET", b"Y"), (b"Sydney AU", b"AET", b"N"),
            (b"Santiago CL", b"CLT", b"N"), (b"Kolkata IN", b"IST", b"N"),
            (b"Beijing CN", b"CNT", b"N"), (b"Tokyo JP", b"JST", b"N"),
        ]
        for city, code, flag in cases:
            with self.subTest(city=city):
                self.assertIn(city, by_name)
                self.assertEqual(by_name[city][15:18], code)
                self.assertEqual(by_name[city][19:20], flag)


class ZoneFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data, cls.lines = read_lines("TIMEZONE.DAT")
        cls.zones = records(cls.lines)
        cls.by_code = {line[:3]: line for line in cls.zones}

    def test_zone_lines_are_36_bytes_with_code_description_and_offset(self):
        self.assertTrue(self.data.endswith(b"\r\n"))
        for line in self.lines:
            self.assertTrue(line.endswith(b"\r\n") and b"\r" not in line[:-2], line)
            self.assertLessEqual(len(line), 81, line)
        for line in self.zones:
            with self.subTest(line=line):
                self.assertEqual(len(line), 36)
                m = ZONE.fullmatch(line[:34])
                self.assertIsNotNone(m)
                self.assertEqual(line[27:28], b" ")
                self.assertIn(int(m[4]), (0, 15, 30, 45))
                self.assertTrue(-12 * 60 <= zone_minutes(line) <= 14 * 60)

    def test_codes_are_unique(self):
        codes = [line[:3] for line in self.zones]
        self.assertEqual(len(codes), len(set(codes)))

    def test_every_city_zone_is_present_exactly_once(self):
        _, city_lines = read_lines("CITIES.DAT")
        codes = [line[:3] for line in self.zones]
        for code in {line[39:42] for line in records(city_lines)}:
            self.assertEqual(codes.count(code), 1, code)

    def test_offsets_read_as_the_programs_read_them(self):
        cases = {b"CST": -360, b"NST": -210, b"EST": -300, b"GMT": 0, b"CET": 60,
                 b"IST": 330, b"NPT": 345, b"JST": 540, b"AET": 600}
        for code, minutes in cases.items():
            with self.subTest(code=code):
                self.assertEqual(zone_minutes(self.by_code[code]), minutes)


class NamesFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data, cls.lines = read_lines("TZNAMES.DAT")
        cls.records = records(cls.lines)
        _, city_lines = read_lines("CITIES.DAT")
        cls.cities = records(city_lines)

    def test_record_lines_have_the_key_a_blank_and_a_zone_name(self):
        self.assertTrue(self.data.endswith(b"\r\n"))
        self.assertGreater(len(self.records), 100)
        for line in self.lines:
            self.assertLessEqual(len(line), 81, line)
        for line in self.records:
            with self.subTest(line=line):
                m = NAME_LINE.fullmatch(line)
                self.assertIsNotNone(m)
                self.assertEqual(len(m[1]), 4)
                name = m[2].decode("ascii")
                self.assertFalse(name.startswith("/"))
                self.assertNotIn("..", name.split("/"))

    def test_comment_names_the_tz_database_version(self):
        self.assertRegex(self.data, rb"\* Checked against the IANA time zone database \d{4}[a-z]")

    def test_keys_and_names_are_unique_and_every_city_key_has_a_name(self):
        keys = [int(line[:4]) for line in self.records]
        names = [line[5:-2] for line in self.records]
        self.assertEqual(len(set(keys)), len(keys))
        self.assertEqual(len(set(names)), len(names))
        city_keys = {int(line[44:48]) for line in self.cities}
        self.assertEqual(city_keys, set(keys), "a key without a city, or a city without a key")

    def test_known_cities_have_their_zone(self):
        name_of = {int(line[:4]): line[5:-2] for line in self.records}
        by_name = {line[:24].rstrip(): name_of[int(line[44:48])] for line in self.cities}
        cases = [(b"Oklahoma City OK", b"America/Chicago"), (b"Phoenix AZ", b"America/Phoenix"),
                 (b"Sydney AU", b"Australia/Sydney"), (b"London GB", b"Europe/London"),
                 (b"Dublin IE", b"Europe/Dublin"), (b"Casablanca MA", b"Africa/Casablanca"),
                 (b"Santiago CL", b"America/Santiago"), (b"Kolkata IN", b"Asia/Kolkata"),
                 (b"Havana CU", b"America/Havana"), (b"Vancouver BC", b"America/Vancouver")]
        for city, zone in cases:
            with self.subTest(city=city):
                self.assertEqual(by_name[city], zone)

    def test_every_name_is_a_zone_of_this_machines_database(self):
        import zoneinfo
        for line in self.records:
            name = line[5:-2].decode("ascii")
            with self.subTest(name=name):
                self.assertTrue(any(os.path.isfile(os.path.join(base, name))
                                    for base in zoneinfo.TZPATH))


class FixedRule(unittest.TestCase):
    """The generator's copy of the programs' rule, on which the README's figures rest."""

    def test_isdst_turns_on_the_first_sunday_of_april_and_off_the_last_of_october(self):
        cases = [((1993, 4, 3), False), ((1993, 4, 4), True), ((1993, 10, 30), True),
                 ((1993, 10, 31), False), ((1994, 10, 29), True), ((1994, 10, 30), False),
                 ((2026, 3, 31), False), ((2026, 7, 1), True), ((2026, 11, 1), False)]
        for date, expected in cases:
            with self.subTest(date=date):
                self.assertEqual(dstrule.isdst(*date), expected)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        DATA_DIR = sys.argv.pop(1)
    unittest.main()
