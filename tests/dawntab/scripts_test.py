#!/usr/bin/env python3
"""dawntab's outputs for scripts, read back by parsers that are not ours:
Python's csv and json modules and the icalendar package.

Usage: scripts_test.py BUILD_DIR SOURCE_DIR
"""
import csv
import datetime
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zoneinfo

import icalendar

BUILD, SOURCE = sys.argv[1], sys.argv[2]

# Two cities of the database and, by its coordinates and zone name, Tromso
# in polar night (no sunrise or sunset), over five days.
ARGS = ["--city", "Denver CO", "--city", "london gb", "--from", "2026-12-19", "--to", "2026-12-23",
        "--at", "69.65,18.95", "--zone", "Europe/Oslo"]


class Scripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="dawntab_scripts.")
        shutil.copy(os.path.join(BUILD, "dawntab"), cls.dir)
        for name in ("CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG"):
            shutil.copy(os.path.join(SOURCE, "data", name), cls.dir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_dawntab(self, *args, env=None):
        result = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir,
                                capture_output=True, env=env, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"", "script outputs write no banner")
        return result.stdout

    def test_csv_round_trip(self):
        out = self.run_dawntab(*ARGS, "--csv")
        rows = list(csv.reader(io.StringIO(out.decode("ascii"), newline="")))
        header, body = rows[0], rows[1:]
        # Two cities and the --at place over five days.
        self.assertEqual(len(body), 15)
        self.assertTrue(all(len(r) == len(header) for r in body))
        # Written again by the csv module, the rows give the same bytes.
        again = io.StringIO(newline="")
        csv.writer(again, lineterminator="\r\n").writerows(rows)
        self.assertEqual(again.getvalue().encode("ascii"), out)
        table = [dict(zip(header, r)) for r in body]
        # The names as CITIES.DAT spells them, whatever the letter case typed.
        self.assertEqual([r["city"] for r in table[:6]], ["Denver CO"] * 5 + ["London GB"])
        self.assertEqual(table[0]["date"], "2026-12-19")
        for r in table:
            noon = datetime.datetime.fromisoformat(r["solar_noon"])
            for key in header:
                if key in ("city", "date", "zone", "utc_offset") or not r[key]:
                    continue
                if "T" in r[key]:  # a local time with the row's offset, within 12 hours of its noon
                    t = datetime.datetime.fromisoformat(r[key])
                    self.assertEqual(t.utcoffset(), datetime.datetime.fromisoformat(
                        r["date"] + "T00:00:00" + r["utc_offset"]).utcoffset(), key)
                    self.assertLess(abs(t - noon), datetime.timedelta(hours=12), key)
                else:
                    float(r[key])
        # Polar night at Tromso: no sunrise, sunset or day length, but a noon.
        tromso = table[10]
        self.assertEqual(tromso["city"], "69.65,18.95")
        self.assertEqual((tromso["sunrise"], tromso["sunset"], tromso["sunrise_azimuth"],
                          tromso["day_length"], tromso["day_length_change"]), ("", "", "", "", ""))
        self.assertNotEqual(tromso["solar_noon"], "")
        self.assertLess(float(tromso["noon_altitude"]), 0)
        # Europe/Oslo is an hour east in winter; Denver's CITIES.DAT zone is MST.
        self.assertEqual(tromso["utc_offset"], "+01:00")
        self.assertEqual(table[0]["utc_offset"], "-07:00")

    def test_json_lines_match_the_csv(self):
        rows = list(csv.DictReader(io.StringIO(self.run_dawntab(*ARGS, "--csv").decode(), newline="")))
        lines = self.run_dawntab(*ARGS, "--json").decode().splitlines()
        self.assertEqual(len(lines), len(rows))
        for line, row in zip(lines, rows):
            obj = json.loads(line)
            self.assertEqual(list(obj.keys()), list(row.keys()))
            # Written again compactly, the object gives the same line.
            self.assertEqual(json.dumps(obj, separators=(",", ":")), line)
            for key, value in obj.items():
                if value is None:
                    self.assertEqual(row[key], "", key)
                elif isinstance(value, str):
                    self.assertEqual(row[key], value, key)
                else:
                    self.assertAlmostEqual(float(row[key]), value, places=6, msg=key)

    def test_icalendar_parses_with_the_sunrises_and_sunsets(self):
        env = dict(os.environ, SOURCE_DATE_EPOCH="1767225600")  # 2026-01-01T00:00:00Z
        out = self.run_dawntab(*ARGS, "--ics", env=env)
        self.assertTrue(all(line.endswith(b"\r") and len(line) <= 76 for line in out.split(b"\n")[:-1]))
        calendar = icalendar.Calendar.from_ical(out)
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        rows = list(csv.DictReader(io.StringIO(self.run_dawntab(*ARGS, "--csv").decode(), newline="")))
        expected = []
        for row in rows:
            for kind in ("sunrise", "sunset"):
                if row[kind]:
                    expected.append((kind.capitalize() + " " + row["city"],
                                     datetime.datetime.fromisoformat(row[kind])))
        # Polar night gives no events; the others two a day.
        self.assertEqual(len(events), 20)
        got = [(str(e["SUMMARY"]), e.decoded("DTSTART")) for e in events]
        self.assertEqual(got, expected)
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        for e in events:
            self.assertEqual(e.decoded("DTSTAMP"), datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc))
            # A moment: DTSTART alone (RFC 5545 3.6.1); a DTEND equal to it is
            # forbidden (3.8.2.2), and calcurse skips a DURATION of zero.
            self.assertNotIn("DTEND", e)
            self.assertNotIn("DURATION", e)
        self.assertEqual(str(calendar["VERSION"]), "2.0")

    def test_every_output_spells_the_name_as_the_database(self):
        typed = ("--city", "dENVER co", "--from", "2026-06-21")
        self.assertEqual(next(csv.DictReader(io.StringIO(self.run_dawntab(*typed, "--csv").decode(),
                                                          newline="")))["city"], "Denver CO")
        self.assertEqual(json.loads(self.run_dawntab(*typed, "--json"))["city"], "Denver CO")
        ics = icalendar.Calendar.from_ical(self.run_dawntab(*typed, "--ics"))
        self.assertEqual({str(e["LOCATION"]) for e in ics.walk() if e.name == "VEVENT"}, {"Denver CO"})
        chart = subprocess.run([os.path.join(self.dir, "dawntab"), *typed], cwd=self.dir, capture_output=True)
        self.assertIn(b"\nDenver CO ", chart.stdout)
        svg = self.run_dawntab("--svg", "--city", "dENVER co", "--year", "2026")
        self.assertIn(b"<title>Denver CO, 2026", svg)


def noon_offset_minutes(zone, day):
    """zoneinfo's offset at 12:00 local clock time of `day` (fold 0: before the
    change when noon falls into a gap or an overlap), in whole minutes, halves
    away from zero."""
    s = int(datetime.datetime(day.year, day.month, day.day, 12, tzinfo=zone).utcoffset().total_seconds())
    return int((s + 30) / 60) if s >= 0 else -int((-s + 30) / 60)


def iso_offset(minutes):
    sign = "-" if minutes < 0 else "+"
    return "%s%02d:%02d" % (sign, abs(minutes) // 60, abs(minutes) % 60)


def seconds_of(clock):
    h, m, s = clock.strip().split(":")
    return int(h) * 3600 + int(m) * 60 + int(s)


class PlaceRules(unittest.TestCase):
    """The zone rules of the system's zoneinfo: a place given by its zone name,
    and a city of the database with a zone key in TZNAMES.DAT."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="dawntab_placerules.")
        shutil.copy(os.path.join(BUILD, "dawntab"), cls.dir)
        for name in ("CITIES.DAT", "TIMEZONE.DAT", "TZNAMES.DAT"):
            shutil.copy(os.path.join(SOURCE, "data", name), cls.dir)
        # Years first, 24-hour times with seconds: the chart's fields beside the CSV's.
        with open(os.path.join(cls.dir, "DAWNTAB.CFG"), "wb") as f:
            f.write(b"000 Y 4 C 1 1 - :\r\nC17 Z3 D10 W8 R8 S8 K8\r\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_dawntab(self, *args):
        result = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir, capture_output=True,
                                timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode("ascii")

    def csv_rows(self, *args):
        return list(csv.DictReader(io.StringIO(self.run_dawntab(*args, "--csv"), newline="")))

    def test_a_zone_name_gives_zoneinfos_offset_at_local_noon(self):
        # Northern and southern daylight saving, half-hour offsets and a
        # half-hour daylight saving, the negative daylight saving of Dublin's
        # winter and Morocco's Ramadan hour, a date-line jump, a zone that
        # changed its standard offset, and one that never saves daylight.
        places = [("39.74,-104.99", "America/Denver"), ("-33.87,151.21", "Australia/Sydney"),
                  ("-31.55,159.08", "Australia/Lord_Howe"), ("27.7,85.32", "Asia/Kathmandu"),
                  ("53.35,-6.26", "Europe/Dublin"), ("33.59,-7.62", "Africa/Casablanca"),
                  ("-13.83,-171.76", "Pacific/Apia"), ("6.3,-10.8", "Africa/Monrovia"),
                  ("69.65,18.95", "Europe/Oslo"), ("1.35,103.82", "Asia/Singapore")]
        spans = [("2026-01-01", "2026-12-31", "1"), ("1970-01-01", "2100-12-31", "13"),
                 ("2011-12-25", "2012-01-05", "1")]
        checked = 0
        for at, name in places:
            zone = zoneinfo.ZoneInfo(name)
            for first, last, every in spans:
                for row in self.csv_rows("--at", at, "--zone", name, "--from", first, "--to", last,
                                         "--every", every):
                    day = datetime.date.fromisoformat(row["date"])
                    noon = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
                    where = "%s %s" % (name, row["date"])
                    self.assertEqual(row["utc_offset"], iso_offset(noon_offset_minutes(zone, day)), where)
                    self.assertEqual(row["zone"], noon.tzname(), where)
                    checked += 1
        self.assertGreater(checked, 40000)

    def test_a_keyed_city_has_its_clock_in_every_output(self):
        # Sydney in the southern summer: an hour ahead of its standard +10:00
        # (CITIES.DAT's flag is N, the classic rule would give none), the D in
        # the chart's zone code and the tz database's abbreviation in the
        # CSV, and the same times in the chart, the CSV, a driver file's chart
        # and its CSV.
        dates = ("--from", "2026-01-01", "--to", "2026-01-31")
        rows = self.csv_rows("--city", "Sydney AU", *dates)
        self.assertEqual(len(rows), 31)
        for row in rows:
            self.assertEqual((row["utc_offset"], row["zone"]), ("+11:00", "AEDT"), row["date"])
            self.assertTrue(row["sunrise"].endswith("+11:00"), row["sunrise"])
        chart = [line for line in self.run_dawntab("--city", "Sydney AU", *dates).split("\n") if line.startswith("Sydney")]
        self.assertEqual(len(chart), 31)
        for line, row in zip(chart, rows):
            self.assertEqual(line[18:21], "ADT")
            self.assertEqual("20" + line[22:30], row["date"])
            # The chart shows a time rounded to the minute: 30 s added, then cut.
            for at, kind in ((33, "civil_dawn"), (42, "sunrise"), (51, "sunset"), (60, "civil_dusk")):
                self.assertEqual(seconds_of(line[at:at + 8]) - 30,
                                 seconds_of(row[kind][11:19]), row["date"] + " " + kind)
        with open(os.path.join(self.dir, "SYDNEY.DRV"), "w") as f:
            for row in rows:
                f.write("Sydney AU                 %s\r\n" % row["date"])
        self.assertEqual(self.csv_rows("SYDNEY.DRV"), rows)
        self.assertEqual([line for line in self.run_dawntab("SYDNEY.DRV").split("\n") if line.startswith("Sydney")],
                         chart)

    def test_zones_carry_the_tz_databases_abbreviation(self):
        # The script outputs' zone field in both seasons, from CITIES.DAT's
        # zone keys; the chart keeps its three letters; utc_offset as before.
        cases = [("Paris FR", "CET", "+01:00", "CEST", "+02:00", "CET", "CDT"),
                 ("London GB", "GMT", "+00:00", "BST", "+01:00", "GMT", "GDT"),
                 ("Sydney AU", "AEDT", "+11:00", "AEST", "+10:00", "ADT", "AET"),
                 ("Auckland NZ", "NZDT", "+13:00", "NZST", "+12:00", "NDT", "NZT"),
                 ("Denver CO", "MST", "-07:00", "MDT", "-06:00", "MST", "MDT")]
        for city, january, january_offset, july, july_offset, january_chart, july_chart in cases:
            for date, zone, offset, chart_zone in (("2026-01-15", january, january_offset, january_chart),
                                                   ("2026-07-15", july, july_offset, july_chart)):
                args = ("--city", city, "--from", date)
                row = self.csv_rows(*args)[0]
                self.assertEqual((row["zone"], row["utc_offset"]), (zone, offset), city + " " + date)
                obj = json.loads(self.run_dawntab(*args, "--json"))
                self.assertEqual((obj["zone"], obj["utc_offset"]), (zone, offset), city + " " + date)
                line = [l for l in self.run_dawntab(*args).split("\n") if l.startswith(city)][0]
                self.assertEqual(line[18:21], chart_zone, city + " " + date)
        # A zone whose abbreviation the database writes in digits.
        row = self.csv_rows("--at", "-34.6,-58.38", "--zone", "America/Argentina/Buenos_Aires",
                            "--from", "2026-01-15")[0]
        self.assertEqual((row["zone"], row["utc_offset"]), ("-03", "-03:00"))

    def test_instants_stay_within_four_digit_years(self):
        # An instant past 9999-12-31 (or before 0001-01-01) by the clock it is
        # written in is left out, as an event that does not occur: Ushuaia's
        # nautical dusk of 9999-12-31 falls at 01:21 on the next day.
        ushuaia = ("--at", "-54.8,-68.3", "--zone", "America/Argentina/Ushuaia", "--from", "9999-12-30",
                   "--to", "9999-12-31")
        rows = self.csv_rows(*ushuaia)
        self.assertEqual([r["nautical_dusk"] for r in rows], ["9999-12-31T01:21:55-03:00", ""])
        self.assertIsNone(json.loads(self.run_dawntab(*ushuaia, "--json").splitlines()[1])["nautical_dusk"])
        # In UTC: Honolulu's last sunset, Auckland's first sunrise.
        for args, kept in ((("--city", "Honolulu HI", "--from", "9999-12-31"), ["Sunrise"]),
                           (("--city", "Auckland NZ", "--from", "0001-01-01"), ["Sunset"])):
            ics = self.run_dawntab(*args, "--ics")
            starts = re.findall(r"DTSTART:(\S+)", ics)
            self.assertTrue(all(re.fullmatch(r"\d{8}T\d{6}Z", t) for t in starts), starts)
            self.assertEqual([m.split()[0] for m in re.findall(r"SUMMARY:(.+)", ics)], kept)
        result = subprocess.run([os.path.join(self.dir, "dawntab"), "--next", "sunrise", "--city", "Denver CO",
                                 "--from", "9999-12-31T12:00"], cwd=self.dir, capture_output=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (1, b"", b"dawntab: no sunrise at Denver CO before the year 10000\n"))
        self.assertEqual(self.run_dawntab("--next", "sunset", "--city", "Denver CO", "--from", "9999-12-31T12:00"),
                         "sunset 9999-12-31T16:45:13-07:00\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
