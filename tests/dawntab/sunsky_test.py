#!/usr/bin/env python3
"""dawntab --position, --angle and --elevation, run whole.

The table, CSV (read by Python's csv module) and JSON Lines of --position
must carry the same values for the same instants, the local times with the
offsets of Python's own zoneinfo; --angle's fields and events must agree
with --next morning:DEG / evening:DEG; --elevation must move sunrise and
sunset in every output and nothing else, and 0 m must change no byte.

Usage: sunsky_test.py BUILD_DIR SOURCE_DIR
"""
import csv
import datetime
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from zoneinfo import ZoneInfo

BUILD, SOURCE = sys.argv[1], sys.argv[2]
POSITION_FIELDS = ["city", "time", "altitude", "azimuth", "direction", "shadow"]
POINTS = ["N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"]


class SunSky(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="dawntab_sunsky.")
        shutil.copy(os.path.join(BUILD, "dawntab"), cls.dir)
        for name in ("CITIES.DAT", "TIMEZONE.DAT", "TZNAMES.DAT", "DAWNTAB.CFG", "SAMPLE.DRV"):
            shutil.copy(os.path.join(SOURCE, "data", name), cls.dir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def dawntab(self, *args, status=0):
        run = subprocess.run([os.path.join(self.dir, "dawntab")] + list(args), capture_output=True,
                             text=True, cwd=self.dir, timeout=60)
        self.assertEqual(run.returncode, status, (args, run.stderr))
        return run

    # --- --position ---------------------------------------------------------

    def test_position_table_csv_and_json_agree(self):
        place = ["--at", "-33.8688,151.2093", "--zone", "Australia/Sydney"]
        span = ["--from", "2026-04-04T22:00", "--to", "2026-04-05T09:30", "--step", "1h30m"]
        rows = list(csv.DictReader(io.StringIO(self.dawntab("--position", "--csv", *place, *span).stdout,
                                               newline="")))
        objects = [json.loads(line) for line in self.dawntab("--position", "--json", *place, *span).stdout.splitlines()]
        table = self.dawntab("--position", *place, *span).stdout.splitlines()
        # 11.5 h of the clock, 12.5 h of real time: nine rows.
        self.assertEqual(len(rows), 9)
        self.assertEqual(list(rows[0].keys()), POSITION_FIELDS)
        self.assertEqual(table[0].split(), ["Local", "time", "Altitude", "Azimuth", "Point", "Shadow"])
        self.assertEqual(len(table), 10)
        zone = ZoneInfo("Australia/Sydney")
        instants = []
        for row, obj, line in zip(rows, objects, table[1:]):
            self.assertEqual(list(obj.keys()), POSITION_FIELDS)
            self.assertEqual(row["city"], "-33.8688,151.2093")
            self.assertEqual(obj["time"], row["time"])
            when = datetime.datetime.fromisoformat(row["time"])
            instants.append(when.timestamp())
            # The offset is the place's own at noon of the local date, as in
            # every output (daylight saving ends there on 5 April at 03:00).
            noon = datetime.datetime.combine(when.date(), datetime.time(12), zone)
            self.assertEqual(when.utcoffset(), noon.utcoffset(), row["time"])
            altitude, azimuth = float(row["altitude"]), float(row["azimuth"])
            self.assertEqual(obj["altitude"], altitude)
            self.assertEqual(obj["azimuth"], azimuth)
            self.assertEqual(obj["direction"], row["direction"])
            self.assertEqual(row["direction"], POINTS[int((azimuth + 11.25) % 360 // 22.5)])
            self.assertRegex(row["altitude"], r"^-?\d+\.\d{3}$")
            self.assertTrue(0 <= azimuth < 360)
            cells = line.split()
            self.assertEqual(cells[0], row["time"])
            self.assertAlmostEqual(float(cells[1]), altitude, delta=0.0051)
            self.assertAlmostEqual(float(cells[2]), azimuth, delta=0.0051)
            self.assertEqual(cells[3], row["direction"])
            if altitude > 0:
                self.assertAlmostEqual(float(row["shadow"]), 1 / math.tan(math.radians(altitude)), delta=0.006)
                self.assertEqual(obj["shadow"], float(row["shadow"]))
                self.assertEqual(cells[4], row["shadow"])
            else:
                self.assertEqual((row["shadow"], obj["shadow"], len(cells)), ("", None, 4))
        # Ninety minutes apart in real time, across the change of the clock.
        self.assertEqual({b - a for a, b in zip(instants, instants[1:])}, {5400})
        # In the hour that both dates' offsets can name, the instants run on
        # evenly, each in a clock time of 00:00..23:59.
        out = self.dawntab("--position", "--csv", *place, "--from", "2026-04-04T23:40", "--to", "2026-04-05T01:30",
                           "--step", "20m").stdout
        times = [datetime.datetime.fromisoformat(line.split(",")[2]) for line in out.splitlines()[1:]]
        self.assertEqual(len(times), 6)  # 01:30 is still daylight time: 110 minutes
        self.assertEqual({(b - a).total_seconds() for a, b in zip(times, times[1:])}, {1200})
        self.assertEqual([t.strftime("%H:%M%z") for t in times[3:5]], ["00:40+1100", "00:00+1000"])

    def test_position_default_is_one_row_now_and_the_step_takes_the_offset_forms(self):
        rows = self.dawntab("--position", "--csv", "--city", "Denver CO").stdout.splitlines()
        self.assertEqual(len(rows), 2)
        when = datetime.datetime.fromisoformat(rows[1].split(",")[1])
        self.assertLess(abs(when.timestamp() - time.time()), 5)
        for step, count in (("90s", 41), ("10m", 7), ("1h", 2), ("1h0m30s", 1)):
            out = self.dawntab("--position", "--json", "--city", "Denver CO", "--from", "2026-06-21T12:00",
                               "--to", "2026-06-21T13:00", "--step", step).stdout
            self.assertEqual(len(out.splitlines()), count, step)
        rows = self.dawntab("--position", "--csv", "--city", "Denver CO", "--from", "2026-06-21T12:00",
                            "--to", "2026-06-21T12:30").stdout.splitlines()
        self.assertEqual(len(rows), 5)  # a header and the default step of 10 minutes

    def test_position_wrong_arguments(self):
        denver = ["--city", "Denver CO"]
        cases = [
            (["--position", *denver, "--from", "2026-06-21T12:00", "--to", "2026-06-21T11:59"], "--to"),
            (["--position", *denver, "--from", "2026-06-21T12:00", "--to", "2026-06-20T13:00"], "--to"),
            (["--position", *denver, "--from", "2026-01-01T00:00", "--to", "2026-01-12T13:46:40", "--step", "1s"],
             "--step: more than 1000000 rows"),
            (["--position", *denver, "--step", "0s"], "--step"),
            (["--position", *denver, "--step", "25h"], "--step"),
            (["--position", *denver, "--step", "-10m"], "--step"),
            (["--position", *denver, "--step", "ten"], "--step"),
            (["--position", *denver, "--ics"], "--position"),
            (["--position", *denver, "--city", "Sydney AU"], "--position"),
            (["--position", *denver, "--every", "2"], "--position"),
            (["--position", *denver, "--next"], "--next"),
            (["--position", *denver, "--from", "2026-06-21T25:00"], "--from"),
            (["--csv", *denver, "--to", "2026-06-21T12:00"], "--to"),
            (["--csv", *denver, "--step", "10m"], "--step"),
        ]
        for args, named in cases:
            run = self.dawntab(*args, status=2)
            self.assertEqual(run.stdout, "", args)
            self.assertEqual(len(run.stderr.splitlines()), 1, (args, run.stderr))
            self.assertTrue(run.stderr.startswith("dawntab: " + named), (args, run.stderr))
        # The row limit itself is allowed.
        run = self.dawntab("--position", "--csv", *denver, "--from", "2026-01-01T00:00",
                           "--to", "2026-01-12T13:46:39", "--step", "1s")
        self.assertEqual(run.stdout.count("\n"), 1000001)

    # --- --angle --------------------------------------------------------------

    def test_angle_fields_agree_with_next(self):
        for method in ([], ["--precise"]):
            args = ["--city", "Denver CO", "--from", "2026-06-21", "--to", "2026-06-22", *method]
            out = self.dawntab("--csv", "--angle", "-3.5", "--angle", "10", *args).stdout
            rows = list(csv.DictReader(io.StringIO(out, newline="")))
            names = list(rows[0].keys())
            self.assertEqual(names[-4:], ["angle_-3.5_morning", "angle_-3.5_evening", "angle_10_morning",
                                          "angle_10_evening"])
            # Everything before them is as without --angle.
            plain = self.dawntab("--csv", *args).stdout.splitlines()
            for line, row in zip(plain[1:], out.splitlines()[1:]):
                self.assertTrue(row.startswith(line + ","), row)
            lines = [json.loads(l) for l in self.dawntab("--json", "--angle", "-3.5", "--angle", "10", *args).stdout.splitlines()]
            for row, obj in zip(rows, lines):
                self.assertEqual(obj["angle_10_morning"], row["angle_10_morning"])
                morning, evening = row["angle_-3.5_morning"], row["angle_-3.5_evening"]
                self.assertLess(morning, row["sunrise"])
                self.assertGreater(evening, row["sunset"])
                for side, value in (("morning", morning), ("evening", evening)):
                    start = row["date"] + "T00:00"
                    nxt = self.dawntab("--next", side + ":-3.5", "--from", start, *args[:2], *method).stdout
                    self.assertEqual(nxt, side + ":-3.5 " + value + "\n")

    def test_angle_not_reached_is_empty_null_and_no_event(self):
        args = ["--at", "69.65,18.96", "--zone", "Europe/Oslo", "--from", "2026-12-21"]
        # The sun's highest there is -3.1 deg.
        row = next(csv.DictReader(io.StringIO(self.dawntab("--csv", "--angle", "-3", "--angle", "-4", *args).stdout,
                                              newline="")))
        self.assertEqual((row["angle_-3_morning"], row["angle_-3_evening"]), ("", ""))
        self.assertNotEqual(row["angle_-4_morning"], "")
        obj = json.loads(self.dawntab("--json", "--angle", "5", *args).stdout)
        self.assertIsNone(obj["angle_5_morning"])
        ics = self.dawntab("--ics", "--angle", "-3", "--angle", "-4", *args).stdout
        self.assertNotIn("through -3 deg", ics)
        self.assertEqual(ics.count("SUMMARY:Sun rising through -4 deg 69.65\\,18.96"), 1)
        self.assertEqual(ics.count("SUMMARY:Sun setting through -4 deg 69.65\\,18.96"), 1)
        self.assertEqual(ics.count("BEGIN:VEVENT"), ics.count("END:VEVENT"))

    def test_angle_wrong_arguments(self):
        for args, named in ((["--csv", "--angle", "90"], "--angle"), (["--csv", "--angle", "-89.95"], "--angle"),
                            (["--csv", "--angle", "1e1"], "--angle"), (["--csv", "--angle", ""], "--angle"),
                            (["--angle", "10"], "--angle"), (["--next", "noon:10"], "--next"),
                            (["--wait", "morning:91"], "--wait"), (["--csv", "--elevation", "-1"], "--elevation"),
                            (["--csv", "--elevation", "10000.5"], "--elevation"),
                            (["--csv", "--elevation", "high"], "--elevation")):
            run = self.dawntab(*args, "--city", "Denver CO", status=2)
            self.assertEqual(len(run.stderr.splitlines()), 1, (args, run.stderr))
            self.assertTrue(run.stderr.startswith("dawntab: " + named), (args, run.stderr))

    def test_wait_for_an_angle_wakes_at_its_second(self):
        nxt = self.dawntab("--next", "evening:-3", "--city", "Denver CO", "--from", "2026-06-21T12:00").stdout
        name, when = nxt.split()
        self.assertEqual(name, "evening:-3")
        moment = datetime.datetime.fromisoformat(when)
        now = (moment - datetime.timedelta(seconds=2)).strftime("%Y-%m-%dT%H:%M:%S")
        started = time.monotonic()
        run = self.dawntab("--wait", "evening:-3", "--city", "Denver CO", "--now", now)
        slept = time.monotonic() - started
        self.assertEqual((run.stdout, run.stderr), ("", ""))
        self.assertGreaterEqual(slept, 1.0)
        self.assertLess(slept, 3.5)

    # --- --elevation ----------------------------------------------------------

    def test_elevation_moves_sunrise_and_sunset_in_every_output(self):
        # 2,600 m over the land around at 24.6 S: the horizon 1.76' x sqrt(2600)
        # = 1.50 deg lower, the sun there climbing about 13.5 deg an hour.
        place = ["--at", "-24.6,-70.4", "--zone", "America/Santiago", "--from", "2026-06-15"]
        for method in ([], ["--precise"]):
            level = next(csv.DictReader(io.StringIO(self.dawntab("--csv", *place, *method).stdout, newline="")))
            high = next(csv.DictReader(io.StringIO(self.dawntab("--csv", "--elevation", "2600", *place, *method).stdout,
                                                   newline="")))
            t = datetime.datetime.fromisoformat
            earlier = (t(level["sunrise"]) - t(high["sunrise"])).total_seconds()
            later = (t(high["sunset"]) - t(level["sunset"])).total_seconds()
            self.assertTrue(400 < earlier < 480, earlier)
            self.assertTrue(400 < later < 480, later)
            self.assertAlmostEqual(int(high["day_length"]) - int(level["day_length"]), earlier + later, delta=2)
            for key in level:
                if key not in ("sunrise", "sunset", "day_length", "day_length_change", "sunrise_azimuth",
                               "sunset_azimuth"):
                    self.assertEqual(level[key], high[key], key)
            obj = json.loads(self.dawntab("--json", "--elevation", "2600", *place, *method).stdout)
            self.assertEqual(obj["sunrise"], high["sunrise"])
            ics = self.dawntab("--ics", "--elevation", "2600", *place, *method).stdout
            stamp = t(high["sunrise"]).astimezone(datetime.timezone.utc).strftime("DTSTART:%Y%m%dT%H%M%SZ")
            self.assertIn(stamp, ics)
            nxt = self.dawntab("--next", "sunrise", "--elevation", "2600", *place[:4], "--from", "2026-06-15T00:00",
                               *method).stdout
            self.assertEqual(nxt, "sunrise " + high["sunrise"] + "\n")
            chart = self.dawntab("--elevation", "2600", *place, *method).stdout
            rise = t(high["sunrise"]) + datetime.timedelta(seconds=30)
            self.assertIn(rise.strftime(" %-H:%M "), chart)

    def test_no_elevation_changes_no_byte(self):
        runs = [["SAMPLE.DRV"], ["SAMPLE.DRV", "--precise"],
                ["--csv", "--city", "Reykjavik IS", "--from", "2026-01-01", "--to", "2026-12-31"],
                ["--json", "--city", "Sydney AU", "--from", "2026-01-01", "--to", "2026-01-31", "--precise"],
                ["--ics", "--city", "Denver CO", "--from", "2026-06-01", "--to", "2026-06-30"],
                ["--svg", "--at", "69.65,18.96", "--zone", "Europe/Oslo", "--year", "2026"],
                ["--next", "sunset", "--city", "Denver CO", "--from", "2026-06-21T12:00"]]
        env = dict(os.environ, SOURCE_DATE_EPOCH="1767225600")
        for args in runs:
            outs = [subprocess.run([os.path.join(self.dir, "dawntab"), *args, *extra], capture_output=True, cwd=self.dir,
                                   env=env, timeout=60).stdout for extra in ([], ["--elevation", "0"])]
            self.assertTrue(len(outs[0]) > 0, args)
            self.assertEqual(outs[0], outs[1], args)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
