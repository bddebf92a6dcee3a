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
                                capture_output=True, env=env)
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
