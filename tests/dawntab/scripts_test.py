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
        self.assertEqual([r["city"] for r in table[:6]], ["Denver CO"] * 5 + ["london gb"])
        self.assertEqual(table[0]["date"], "2026-12-19")
        for r in table:
            for key in header:
                if key in ("city", "date", "zone", "utc_offset") or not r[key]:
                    continue
                if "T" in r[key]:  # a local time with its offset, on the row's date
                    t = datetime.datetime.fromisoformat(r[key])
                    self.assertEqual(t.date().isoformat(), r["date"], key)
                    self.assertEqual(t.utcoffset(), datetime.datetime.fromisoformat(
                        r["date"] + "T00:00:00" + r["utc_offset"]).utcoffset(), key)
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
            self.assertEqual(e.decoded("DTEND"), e.decoded("DTSTART"))
        self.assertEqual(str(calendar["VERSION"]), "2.0")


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
                    self.assertEqual(row["zone"], noon.tzname()[:3].rstrip(), where)
                    checked += 1
        self.assertGreater(checked, 40000)

    def test_a_keyed_city_has_its_clock_in_every_output(self):
        # Sydney in the southern summer: an hour ahead of its standard +10:00
        # (CITIES.DAT's flag is N, the classic rule would give none), the D in
        # the zone code, and the same times in the chart, the CSV, a driver
        # file's chart and its CSV.
        dates = ("--from", "2026-01-01", "--to", "2026-01-31")
        rows = self.csv_rows("--city", "Sydney AU", *dates)
        self.assertEqual(len(rows), 31)
        for row in rows:
            self.assertEqual((row["utc_offset"], row["zone"]), ("+11:00", "ADT"), row["date"])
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
