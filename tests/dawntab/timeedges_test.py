#!/usr/bin/env python3
"""dawntab's instants at the edges of time, through every output that prints
one (CSV, JSON, iCalendar, --next, --wait's message, the year picture's
notes): places far west and far east of Greenwich, dates before 1970 (whose
seconds since 1970 are negative) and after 2038 (beyond 32-bit seconds), and
evening events that run past local midnight. Offsets are checked against
Python's own zoneinfo, the outputs against one another.

Usage: timeedges_test.py BUILD_DIR SOURCE_DIR
"""
import contextlib
import csv
import datetime
import io
import json
import os
import re
import selectors
import shutil
import signal
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
from zoneinfo import ZoneInfo

import icalendar

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]
RUN_LIMIT = 60  # seconds; no run takes nearly as long

# Cities with zone rules on both sides of Greenwich, from -10:00 to +11:00.
# None has an evening event past midnight on these dates, so each instant
# lies on its row's date.
PLACES = [("Honolulu HI", "Pacific/Honolulu"), ("Denver CO", "America/Denver"),
          ("Sydney AU", "Australia/Sydney")]
# Before 1970, across its first midnight (Sydney's morning of 1 January 1970
# is still 1969 in UTC), and after 2038.
SPANS = [("1965-06-21", "1965-06-22"), ("1969-12-31", "1970-01-01"), ("2040-01-15", "2040-01-15"),
         ("2050-06-21", "2050-06-21")]


@contextlib.contextmanager
def started(args, cwd):
    """The program in a process group of its own, killed and reaped however the
    block is left."""
    process = subprocess.Popen(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               start_new_session=True)
    try:
        yield process
    finally:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.communicate()


def instants(row):
    """(field, aware datetime) of every instant of a CSV row."""
    return [(key, datetime.datetime.fromisoformat(value)) for key, value in row.items()
            if re.match(r"\d{4}-\d\d-\d\dT", value)]


class TimeEdges(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_timeedges.")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def dawntab(self, *args, env=None, text=True):
        run = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir, capture_output=True,
                             text=text, env=env, timeout=RUN_LIMIT)
        self.assertEqual(run.returncode, 0, (args, run.stderr))
        return run.stdout

    def csv_rows(self, *args):
        return list(csv.DictReader(io.StringIO(self.dawntab(*args, "--csv"), newline="")))

    def next_text(self, *args):
        name, when = self.dawntab("--next", *args).split()
        return name, when

    def test_csv_json_and_next_agree_on_each_instant(self):
        # Each instant of a row: on the row's date, with the offset that
        # zoneinfo gives at that instant; the JSON line says the same, and
        # --next from the date's midnight gives the same sunrise and sunset.
        # A wrong sign or a zone rule cut at 2038 shows in the offset; days
        # counted from 1970 with a division that rounds towards zero put
        # --next on the wrong date before 1970.
        checked = 0
        for city, name in PLACES:
            zone = ZoneInfo(name)
            for first, last in SPANS:
                args = ["--city", city, "--from", first, "--to", last]
                rows = self.csv_rows(*args)
                lines = self.dawntab(*args, "--json").splitlines()
                self.assertEqual(len(lines), len(rows))
                for row, line in zip(rows, lines):
                    where = (city, row["date"])
                    for key, value in json.loads(line).items():
                        if isinstance(value, str):
                            self.assertEqual(value, row[key], (where, key))
                    for key, when in instants(row):
                        self.assertEqual(when.date().isoformat(), row["date"], (where, key))
                        self.assertEqual(when.utcoffset(), when.astimezone(zone).utcoffset(), (where, key))
                        checked += 1
                    for kind in ("sunrise", "sunset"):
                        self.assertEqual(self.next_text(kind, "--city", city, "--from", row["date"] + "T00:00"),
                                         (kind, row[kind]), where)
        self.assertGreater(checked, 300)

    def test_ics_times_are_the_csv_instants_in_utc(self):
        # DTSTART in UTC: before 1970 the seconds are negative, and a day
        # taken by a division that rounds towards zero is a day late.
        env = dict(os.environ, SOURCE_DATE_EPOCH="1767225600")  # 2026-01-01T00:00:00Z
        for first, last in SPANS:
            args = ["--from", first, "--to", last]
            for city, _ in PLACES:
                args += ["--city", city]
            out = self.dawntab(*args, "--ics", env=env, text=False)
            events = [c for c in icalendar.Calendar.from_ical(out).walk() if c.name == "VEVENT"]
            expected = []
            for row in self.csv_rows(*args):
                for kind in ("sunrise", "sunset"):
                    expected.append((kind.capitalize() + " " + row["city"],
                                     datetime.datetime.fromisoformat(row[kind]).astimezone(datetime.timezone.utc)))
            self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART")) for e in events], expected, first)
            for e in events:
                self.assertEqual(e.decoded("DTSTAMP"), datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc))
            # The text itself: eight digits of date, six of time, a Z.
            stamps = re.findall(rb"^DTSTART:(.*)\r$", out, re.M)
            self.assertEqual(len(stamps), len(expected))
            for stamp, (_, when) in zip(stamps, expected):
                self.assertEqual(stamp.decode(), when.strftime("%Y%m%dT%H%M%SZ"))

    def test_next_finds_the_evening_before_past_midnight(self):
        # Edmonton's nautical dusk of 21 June (UTC-6) and the astronomical
        # dusk of a place at 87.6 E on China's UTC+8 fall after midnight: from
        # just before and just after that midnight the next one is the one of
        # the 21st, on the 22nd by the clock, at the time of day the 21st's
        # CSV row gives; from that moment on, the next one is the 22nd's.
        # A search that starts on the local date of "now" skips it.
        for place, kind, zone in [(["--city", "Edmonton AB"], "nautical_dusk", "America/Edmonton"),
                                  (["--at", "43.8,87.6", "--zone", "Asia/Shanghai"], "astronomical_dusk",
                                   "Asia/Shanghai")]:
            clock = self.csv_rows(*place, "--from", "2026-06-21")[0][kind][11:19]
            self.assertLess(clock, "03:00:00", "the fixture: an event past midnight")
            for start in ("2026-06-21T23:59", "2026-06-22T00:01", "2026-06-22T" + clock[:5]):
                name, when = self.next_text(kind, *place, "--from", start)
                when = datetime.datetime.fromisoformat(when)
                self.assertEqual((name, when.date(), when.time().isoformat()),
                                 (kind, datetime.date(2026, 6, 22), clock), (place, start))
                self.assertEqual(when.utcoffset(), when.astimezone(ZoneInfo(zone)).utcoffset())
            later = (datetime.datetime.fromisoformat("2026-06-22T" + clock) + datetime.timedelta(seconds=1))
            _, when = self.next_text(kind, *place, "--from", later.strftime("%Y-%m-%dT%H:%M:%S"))
            self.assertEqual(datetime.datetime.fromisoformat(when).date(), datetime.date(2026, 6, 23), place)

    def test_wait_over_a_polar_day_names_the_instant_before_1970_and_after_2038(self):
        # The message of --wait names the event it waits for: the same
        # instant as --next gives, with the offset of its date.
        for year in (1965, 2045):
            place = ["--at", "69.65,18.96", "--zone", "Europe/Oslo"]
            now = "%d-06-21T12:00" % year
            _, when = self.next_text("sunset", *place, "--from", now)
            instant = datetime.datetime.fromisoformat(when)
            self.assertEqual(instant.month, 7, when)
            self.assertEqual(instant.utcoffset(), instant.astimezone(ZoneInfo("Europe/Oslo")).utcoffset(), when)
            with started([os.path.join(self.dir, "dawntab"), "--wait", "sunset", *place, "--now", now],
                         self.dir) as process:
                line = self.first_line(process.stderr)
            self.assertEqual(line, "dawntab: no sunset at 69.65,18.96 on %d-06-21; waiting for the next, %s\n"
                             % (year, when))

    def first_line(self, stream, seconds=10):
        selector = selectors.DefaultSelector()
        selector.register(stream, selectors.EVENT_READ)
        self.assertTrue(selector.select(seconds), "no message within %d s" % seconds)
        return stream.readline()

    def test_year_picture_marks_the_seasons_in_clock_time(self):
        # The notes of the year picture give each equinox and solstice in the
        # place's clock time: the almanacs' instants of 2026 (UT: 20 Mar
        # 14:46, 21 Jun 08:24, 23 Sep 00:05, 21 Dec 20:50) six or seven hours
        # back in Denver, ten or eleven ahead in Sydney, where two of them
        # move onto the next day. An offset with the wrong sign fails.
        expected = {
            "Denver CO": ["20 Mar 08:46", "21 Jun 02:24", "22 Sep 18:05", "21 Dec 13:50"],
            "Sydney AU": ["21 Mar 01:46", "21 Jun 18:24", "23 Sep 10:05", "22 Dec 07:50"],
        }
        names = ["March equinox", "June solstice", "September equinox", "December solstice"]
        for city, marks in expected.items():
            root = ET.fromstring(self.dawntab("--svg", "--city", city, "--year", "2026"))
            texts = [t.text or "" for t in root.iter("{http://www.w3.org/2000/svg}text")]
            notes = [t for t in texts if t.startswith(names[0] + " ")]
            self.assertEqual(len(notes), 1, texts)
            got = re.findall(r"(\w+ \w+) (\d+ \w+) (\d\d):(\d\d)", notes[0])
            self.assertEqual([g[0] for g in got], names, notes[0])
            for (_, day, hour, minute), mark in zip(got, marks):
                want = datetime.datetime.strptime("2026 " + mark, "%Y %d %b %H:%M")
                shown = datetime.datetime.strptime("2026 %s %s:%s" % (day, hour, minute), "%Y %d %b %H:%M")
                # The instants are good to about a minute.
                self.assertLessEqual(abs((shown - want).total_seconds()), 120, (city, notes[0]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
