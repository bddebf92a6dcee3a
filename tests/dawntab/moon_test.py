#!/usr/bin/env python3
"""dawntab --moon, run whole: the moon's columns of --csv and --json read by
Python's csv and json modules, its events of --ics by the icalendar package,
its marks of --svg by an XML parser and rsvg-convert; the chart letters O, Q
and F; --next and --wait of the moon's events. The times are compared with
the astronomy-engine ephemeris for Denver (MDT, -06:00), June 2026:
  21 June: moonrise 12:58:49, moonset 00:34:59, transit 19:02:58, 48.43 % lit
           at 12:00, first quarter 15:55:57
   4 June: no moonrise, moonset 08:59:44
  full moon 29 June 17:57:17, last quarter 7 July 13:29:28, new moon
  14 July 03:44:04 (the ephemeris leaves the sun's aberration out of the
  phases; ours, by the apparent longitudes, come some 40 s earlier).

Usage: moon_test.py BUILD_DIR SOURCE_DIR
"""
import csv
import datetime
import io
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ET

import icalendar

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]
DENVER = ["--city", "Denver CO", "--from", "2026-06-01", "--to", "2026-07-31"]
MDT = datetime.timezone(datetime.timedelta(hours=-6))
MOON_COLUMNS = ["moonrise", "moonset", "moon_transit", "moon_illumination", "moon_phase"]
PHASES = {"new_moon", "waxing_crescent", "first_quarter", "waxing_gibbous", "full_moon",
          "waning_gibbous", "last_quarter", "waning_crescent"}


def mdt(text):
    return datetime.datetime.fromisoformat("2026-" + text).replace(tzinfo=MDT)


class Moon(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_moon.")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_dawntab(self, *args, status=0, timeout=60):
        result = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir,
                                capture_output=True, timeout=timeout)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def assertNear(self, when, expected, seconds):
        self.assertLessEqual(abs((when - expected).total_seconds()), seconds, (when, expected))

    def csv_rows(self):
        out = self.run_dawntab(*DENVER, "--csv", "--moon").stdout
        rows = list(csv.reader(io.StringIO(out.decode("ascii"), newline="")))
        return out, rows[0], [dict(zip(rows[0], r)) for r in rows[1:]]

    def test_csv_ends_each_row_in_the_moon(self):
        out, header, table = self.csv_rows()
        plain = self.run_dawntab(*DENVER, "--csv").stdout
        # The sun's columns as without --moon, byte for byte; the moon's after them.
        self.assertEqual(header[-5:], MOON_COLUMNS)
        for with_moon, without in zip(out.split(b"\r\n"), plain.split(b"\r\n")):
            self.assertTrue(with_moon.startswith(without), (with_moon, without))
        self.assertEqual(len(table), 61)
        for r in table:
            for key in MOON_COLUMNS[:3]:
                if r[key]:  # on the row's date, with the row's offset
                    t = datetime.datetime.fromisoformat(r[key])
                    self.assertEqual(t.date().isoformat(), r["date"], key)
                    self.assertEqual(t.utcoffset(), MDT.utcoffset(None))
            self.assertTrue(0 <= float(r["moon_illumination"]) <= 100)
            self.assertIn(r["moon_phase"], PHASES)
        day = {r["date"]: r for r in table}
        june21 = day["2026-06-21"]
        self.assertNear(datetime.datetime.fromisoformat(june21["moonrise"]), mdt("06-21T12:58:49"), 3)
        self.assertNear(datetime.datetime.fromisoformat(june21["moonset"]), mdt("06-21T00:34:59"), 3)
        self.assertNear(datetime.datetime.fromisoformat(june21["moon_transit"]), mdt("06-21T19:02:58"), 3)
        self.assertEqual(june21["moon_illumination"], "48.4")
        self.assertEqual(june21["moon_phase"], "first_quarter")
        # From 100 m up the horizon lies 17.6' lower: the moon rises about
        # 1.5 minutes earlier and sets as much later; the transit stays.
        high = self.run_dawntab("--city", "Denver CO", "--from", "2026-06-21", "--csv", "--moon",
                                "--elevation", "100").stdout.decode("ascii")
        high = dict(zip(header, next(csv.reader(io.StringIO(high.splitlines()[1])))))
        rise = datetime.datetime.fromisoformat(june21["moonrise"])
        self.assertNear(datetime.datetime.fromisoformat(high["moonrise"]),
                        rise - datetime.timedelta(seconds=96), 10)
        self.assertEqual(high["moon_transit"], june21["moon_transit"])
        # A day without a moonrise is a normal row with an empty cell.
        self.assertEqual(day["2026-06-04"]["moonrise"], "")
        self.assertNear(datetime.datetime.fromisoformat(day["2026-06-04"]["moonset"]),
                        mdt("06-04T08:59:44"), 3)
        # Each principal phase names one day; the days between them are named
        # in their order.
        phases = [r["moon_phase"] for r in table]
        self.assertEqual([p for p in phases if p in ("new_moon", "first_quarter", "full_moon",
                                                     "last_quarter")],
                         ["last_quarter", "new_moon", "first_quarter", "full_moon", "last_quarter",
                          "new_moon", "first_quarter", "full_moon"])
        self.assertEqual(day["2026-06-29"]["moon_phase"], "full_moon")
        self.assertEqual(day["2026-06-28"]["moon_phase"], "waxing_gibbous")
        self.assertEqual(day["2026-06-30"]["moon_phase"], "waning_gibbous")

    def test_json_has_the_same_values_with_nulls(self):
        _, header, table = self.csv_rows()
        out = self.run_dawntab(*DENVER, "--json", "--moon").stdout.decode("ascii")
        objects = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(len(objects), len(table))
        for obj, r in zip(objects, table):
            self.assertEqual(list(obj), header)
            for key in MOON_COLUMNS[:3]:
                self.assertEqual(obj[key], r[key] or None)
            self.assertEqual(obj["moon_illumination"], float(r["moon_illumination"]))
            self.assertEqual(obj["moon_phase"], r["moon_phase"])
        plain = self.run_dawntab(*DENVER, "--json").stdout.decode("ascii")
        self.assertNotIn("moon", plain)

    def test_ics_holds_the_moons_events(self):
        _, _, table = self.csv_rows()
        out = self.run_dawntab(*DENVER, "--ics", "--moon").stdout
        events = icalendar.Calendar.from_ical(out).walk("VEVENT")
        summaries = [str(e["SUMMARY"]) for e in events]
        self.assertEqual(summaries.count("Moonrise Denver CO"), sum(1 for r in table if r["moonrise"]))
        self.assertEqual(summaries.count("Moonset Denver CO"), sum(1 for r in table if r["moonset"]))
        self.assertEqual(summaries.count("Sunrise Denver CO"), 61)
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        fulls = [e["DTSTART"].dt for e in events if str(e["SUMMARY"]) == "Full Moon Denver CO"]
        self.assertEqual(len(fulls), 2)
        self.assertNear(fulls[0], mdt("06-29T17:57:17"), 60)
        lasts = [e["DTSTART"].dt for e in events if str(e["SUMMARY"]) == "Last Quarter Denver CO"]
        self.assertNear(lasts[1], mdt("07-07T13:29:28"), 60)
        # Without --moon the file has the sun's events alone.
        plain = self.run_dawntab(*DENVER, "--ics").stdout
        self.assertNotIn(b"Moon", plain)

    def test_chart_letters(self):
        config = os.path.join(self.dir, "MOON.CFG")
        with open(os.path.join(self.dir, "DAWNTAB.CFG"), "rb") as f:
            lines = [l for l in f.read().split(b"\r\n") if not l.startswith(b"*")]
        lines[1] = b"C17 D8 R5 O5 Q5 F6"
        with open(config, "wb") as f:
            f.write(b"\r\n".join(lines))
        out = self.run_dawntab("--config", config, "--city", "Denver CO", "--from", "2026-06-03",
                               "--to", "2026-06-04").stdout.decode("ascii")
        body = [l for l in out.splitlines() if "/26" in l]
        self.assertEqual(len(body), 2, out)
        # 3 June: moonrise 23:30:24, moonset 07:57:29; 4 June: no moonrise,
        # moonset 08:59:44; rounded to the minute as the sun's times are.
        self.assertRegex(body[0], r" 23:30  7:57  \d\d\.\d%$")
        self.assertRegex(body[1], r" 5:33        9:00  \d\d\.\d%$")

    def test_next_and_wait(self):
        cases = [("moonrise", "06-21T12:58:49", 3), ("moonset", "06-21T00:34:59", 3),
                 ("first_quarter", "06-21T15:55:57", 60), ("full_moon", "06-29T17:57:17", 60),
                 ("last_quarter", "07-07T13:29:28", 60), ("new_moon", "07-14T03:44:04", 60)]
        for event, expected, tolerance in cases:
            out = self.run_dawntab("--next", event, "--city", "Denver CO", "--from",
                                   "2026-06-21").stdout.decode("ascii").split()
            self.assertEqual(out[0], event)
            self.assertNear(datetime.datetime.fromisoformat(out[1]), mdt(expected), tolerance)
        # From just after the rise: the next day's.
        out = self.run_dawntab("--next", "moonrise", "--city", "Denver CO", "--from",
                               "2026-06-21T13:00").stdout.decode("ascii").split()
        self.assertEqual(out[1][:10], "2026-06-22")
        # --wait wakes at the moment: the rise at 12:58:49 from three seconds before.
        start = time.monotonic()
        self.run_dawntab("--wait", "moonrise", "--city", "Denver CO", "--now", "2026-06-21T12:58:46",
                         timeout=30)
        self.assertLess(time.monotonic() - start, 10)
        # A day without one: the wait says so and goes on to the next.
        result = subprocess.Popen([os.path.join(self.dir, "dawntab"), "--wait", "moonrise", "--city",
                                   "Denver CO", "--now", "2026-06-04T10:00"], cwd=self.dir,
                                  stderr=subprocess.PIPE)
        try:
            time.sleep(0.5)
        finally:
            result.terminate()
            _, err = result.communicate(timeout=10)
        self.assertIn(b"no moonrise at Denver CO on 2026-06-04; waiting for the next, 2026-06-05T",
                      err)

    def test_wrong_arguments(self):
        result = self.run_dawntab("--city", "Denver CO", "--moon", status=2)
        self.assertEqual(result.stderr, b"dawntab: --moon: goes with --csv, --json, --ics or --svg\n")

    def test_svg_marks_the_full_and_new_moons(self):
        args = ["--city", "Denver CO", "--svg", "--year", "2026"]
        picture = self.run_dawntab(*args, "--moon").stdout
        root = ET.fromstring(picture)
        ns = "{http://www.w3.org/2000/svg}"
        circles = root.findall(f".//{ns}circle")
        full = [c for c in circles if c.get("fill") == "#ffffff"]
        new = [c for c in circles if c.get("fill") != "#ffffff"]
        # 2026: thirteen full moons (3 January .. 24 December), twelve new
        # moons (18 January .. 9 December), and one of each in the legend.
        self.assertEqual((len(full), len(new)), (14, 13))
        texts = [t.text for t in root.iter(f"{ns}text")]
        self.assertIn("Full moon", texts)
        self.assertIn("New moon", texts)
        # Along the top edge, above the plot.
        marks = [c for c in circles if float(c.get("cx")) < 800]
        self.assertTrue(all(float(c.get("cy")) < 90 for c in marks))
        png = os.path.join(self.dir, "moon.png")
        svg = os.path.join(self.dir, "moon.svg")
        with open(svg, "wb") as f:
            f.write(picture)
        subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
        self.assertGreater(os.path.getsize(png), 1000)
        self.assertNotIn(b"circle", self.run_dawntab(*args).stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
