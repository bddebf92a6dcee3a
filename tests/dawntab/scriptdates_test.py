#!/usr/bin/env python3
"""The instants of --csv and --json over the whole bundled city list (every
7th day of a year), checked against the sky and against the program's own
other answer: a morning event lies before its row's solar noon and an evening
event after it (within 12 hours), so an evening past midnight is dated the
next day and a dawn before midnight the day before; and the event agrees
with --next asked from that noon.

--next runs once per event asked, so it is asked for a part of the events:
every event dated off its row's date, every event a row lacks (the next one
must then lie beyond that row's day), and a fixed random sample of the rest.

Usage: scriptdates_test.py BUILD_DIR SOURCE_DIR
"""
import concurrent.futures
import csv
import datetime
import io
import json
import os
import random
import shutil
import subprocess
import sys
import unittest

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]

MORNING = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise", "blue_morning_start",
           "blue_morning_end", "golden_morning_start", "golden_morning_end"]
EVENING = ["sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk", "golden_evening_start",
           "golden_evening_end", "blue_evening_start", "blue_evening_end"]
# The events --next knows, by their CSV column.
NEXT_EVENTS = {"sunrise", "sunset", "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk",
               "astronomical_dawn", "astronomical_dusk"}
SAMPLE = 6000  # events asked of --next beyond those dated off their row
HALF_DAY = datetime.timedelta(hours=12)


def city_names():
    with open(os.path.join(SOURCE, "data", "CITIES.DAT"), "rb") as f:
        return [line[:24].decode("latin-1").rstrip() for line in f
                if line.strip() and not line.startswith(b"*")]


class WholeList(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_scriptdates.")
        cls.names = city_names()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_dawntab(self, *args):
        result = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir,
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode("utf-8")

    def whole_list(self, form, *more):
        args = [a for name in self.names for a in ("--city", name)]
        return self.run_dawntab(*args, "--from", "2026-01-01", "--to", "2026-12-31", "--every", "7",
                                form, *more)

    def check_sides(self, rows):
        """Every morning time before its row's noon and every evening time
        after it, within 12 hours; the events dated off their row's date."""
        shifted, count = [], 0
        for row in rows:
            noon = datetime.datetime.fromisoformat(row["solar_noon"])
            self.assertEqual(noon.date().isoformat(), row["date"], row["city"])
            for key in MORNING + EVENING:
                if not row[key]:
                    continue
                t = datetime.datetime.fromisoformat(row[key])
                where = "%s %s %s %s (noon %s)" % (row["city"], row["date"], key, row[key], row["solar_noon"])
                if key in MORNING:
                    self.assertTrue(noon - HALF_DAY < t < noon, where)
                else:
                    self.assertTrue(noon < t < noon + HALF_DAY, where)
                count += 1
                if t.date().isoformat() != row["date"]:
                    shifted.append((row, key))
        return count, shifted

    def next_event(self, row, key, after):
        out = self.run_dawntab("--next", key, "--city", row["city"], "--from",
                               after.strftime("%Y-%m-%dT%H:%M:%S")).split()
        self.assertEqual(out[0], key)
        return datetime.datetime.fromisoformat(out[1]), out[1]

    def check_with_next(self, rows, shifted):
        """--next from the row's noon gives its evening events; from the noon
        before (the same clock time a day earlier) its morning events."""
        asked = [(row, key) for row, key in shifted if key in NEXT_EVENTS]
        taken = {(id(row), key) for row, key in asked}
        rest = [(row, key) for row in rows for key in sorted(NEXT_EVENTS) if (id(row), key) not in taken]
        random.Random(7).shuffle(rest)
        asked += rest[:SAMPLE]

        def one(case):
            row, key = case
            noon = datetime.datetime.fromisoformat(row["solar_noon"]).replace(tzinfo=None)
            after = noon if key in EVENING else noon - datetime.timedelta(days=1)
            found, text = self.next_event(row, key, after)
            where = "%s %s %s" % (row["city"], row["date"], key)
            if row[key]:
                self.assertEqual(text, row[key], where)
            else:  # none that day: the next one lies beyond the row's side of the day
                side_end = datetime.datetime.fromisoformat(row["solar_noon"])
                if key in EVENING:
                    side_end += HALF_DAY
                self.assertGreater(found, side_end, where)
            return bool(row[key])

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(one, asked))
        return len(results), results.count(False)

    def test_csv_and_json_of_the_whole_list(self):
        rows = list(csv.DictReader(io.StringIO(self.whole_list("--csv"), newline="")))
        self.assertEqual(len(rows), len(self.names) * 53)
        count, shifted = self.check_sides(rows)
        by_kind = {}
        for _, key in shifted:
            by_kind[key] = by_kind.get(key, 0) + 1
        asked, missing = self.check_with_next(rows, shifted)
        # The JSON lines carry the same instants.
        lines = self.whole_list("--json").splitlines()
        self.assertEqual(len(lines), len(rows))
        for line, row in zip(lines, rows):
            obj = json.loads(line)
            for key in MORNING + EVENING + ["solar_noon"]:
                self.assertEqual(obj[key] if obj[key] is not None else "", row[key])
        print("\n%d cities, %d rows, %d events; %d dated off their row in %d cities (%s); "
              "%d asked of --next (%d of them missing on the row's day)"
              % (len(self.names), len(rows), count, len(shifted), len({row["city"] for row, _ in shifted}),
                 ", ".join("%s %d" % kv for kv in sorted(by_kind.items())), asked, missing),
              file=sys.stderr)
        self.assertGreater(len(shifted), 500)  # the after-midnight events are there

    def test_precise_method_the_same_way(self):
        rows = list(csv.DictReader(io.StringIO(self.whole_list("--csv", "--precise"), newline="")))
        count, shifted = self.check_sides(rows)
        print("\nprecise: %d events, %d dated off their row" % (count, len(shifted)), file=sys.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
