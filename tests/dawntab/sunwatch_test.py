#!/usr/bin/env python3
"""dawntab --next and --wait, run whole.

--next is compared with an ephemeris that is not ours (astronomy-engine,
tests/data/nextevent/README.md) at three places; the start is turned into
the place's local clock time by Python's own zoneinfo. --wait is run with
--now a few seconds before its moment, and must neither end early nor
oversleep; at its very moment it ends at once (an event at the current
second is due now, for --next too); SIGINT and SIGTERM end it with 130 and
143.

Usage: sunwatch_test.py BUILD_DIR SOURCE_DIR
"""
import contextlib
import datetime
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest
from zoneinfo import ZoneInfo

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]
# No run of the program may take longer than this; --wait's own runs are
# ended sooner.
RUN_LIMIT = 60


@contextlib.contextmanager
def started(args):
    """The program started in a process group of its own, which is killed and
    reaped however the block is left: a failed check or a timeout leaves no
    waiting dawntab behind."""
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               start_new_session=True)
    try:
        yield process
    finally:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.communicate()


ZONES = {"Denver CO": "America/Denver", "Sydney AU": "Australia/Sydney", "Reykjavik IS": "Atlantic/Reykjavik"}


class SunWatch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_sunwatch.")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def dawntab(self, *args):
        return subprocess.run([os.path.join(self.dir, "dawntab")] + list(args), capture_output=True, text=True,
                              timeout=RUN_LIMIT)

    def next_instant(self, *args):
        run = self.dawntab("--next", *args)
        self.assertEqual(run.returncode, 0, run.stderr)
        name, when = run.stdout.split()
        return name, datetime.datetime.fromisoformat(when)

    def test_next_against_the_ephemeris_at_three_places(self):
        with open(os.path.join(SOURCE, "tests/data/nextevent/reference.tsv")) as f:
            reference = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
        self.assertEqual(len(reference), 72)
        worst = {}
        for place, _, _, start, event, instant in reference:
            zone = ZoneInfo(ZONES[place])
            local = datetime.datetime.fromtimestamp(int(start), zone).strftime("%Y-%m-%dT%H:%M:%S")
            for method in ("classic", "precise"):
                args = [event, "--city", place, "--from", local] + (["--precise"] if method == "precise" else [])
                name, when = self.next_instant(*args)
                self.assertEqual(name, event)
                # The offset printed is the one the place's rules give.
                self.assertEqual(when.utcoffset(), when.astimezone(zone).utcoffset(), (place, event, when))
                error = when.timestamp() - int(instant)
                # After the white nights of Reykjavik a twilight comes back
                # weeks later, first grazing its altitude; the classic
                # method, which takes the sun's place at 06:00 and 18:00,
                # may see that first day one day off. Elsewhere it is within
                # 3 minutes, the precise method everywhere within 1.
                comeback = int(instant) - int(start) > 2 * 86400
                kind = method + (" after a polar time" if comeback and method == "classic" else "")
                limit = 60 if method == "precise" else 86400 + 1800 if comeback else 180
                self.assertLessEqual(abs(error), limit, (method, place, local, event, when))
                worst[kind] = max(worst.get(kind, 0), abs(error))
        print(f"\n--next against the ephemeris, largest error: {worst}", file=sys.stderr)

    def test_next_of_any_kind_is_the_earliest(self):
        # Denver, 21 June 2026 from 12:00 MDT: sunset 20:31 comes first; from
        # 23:00 the next is the following morning's astronomical dawn.
        self.assertEqual(self.next_instant("--city", "Denver CO", "--from", "2026-06-21T12:00")[0], "sunset")
        name, when = self.next_instant("--city", "Denver CO", "--from", "2026-06-21T23:00")
        self.assertEqual((name, when.date(), when.hour), ("astronomical_dawn", datetime.date(2026, 6, 22), 3))
        # --now gives the same answer as --from for --next.
        self.assertEqual(self.next_instant("--city", "Denver CO", "--now", "2026-06-21T23:00"), (name, when))

    def test_next_over_a_polar_day(self):
        # Tromso has no sunset from late May to late July: the next is the first one after.
        name, when = self.next_instant("sunset", "--at", "69.65,18.96", "--zone", "Europe/Oslo",
                                       "--from", "2026-06-21T12:00")
        self.assertEqual(name, "sunset")
        self.assertTrue(datetime.date(2026, 7, 20) <= when.date() <= datetime.date(2026, 7, 27), when)
        self.assertEqual(when.utcoffset(), datetime.timedelta(hours=2))

    def test_a_local_time_on_a_change_day_is_read_by_the_offset_then_in_force(self):
        # Each place is picked so that the start lies ten minutes after its
        # sunset: read an hour off, --next would give that sunset, or skip
        # civil dusk for an event an hour later. Python's zoneinfo reads the
        # start as the program must: in a gap by the offset before the change
        # (the later reading), in an overlap as its first occurrence.
        cases = [
            ("40,137.3", "America/Denver", "2026-03-08T01:59:50"),   # MST, before the gap
            ("40,129.8", "America/Denver", "2026-03-08T02:30:00"),   # in the gap
            ("40,152", "America/Denver", "2026-11-01T00:59:50"),     # MDT, before the overlap
            ("40,144.5", "America/Denver", "2026-11-01T01:30:00"),   # in the overlap
            ("-34,45.4", "Australia/Sydney", "2026-04-05T01:59:50"),  # AEDT, before the overlap
            ("-34,37.9", "Australia/Sydney", "2026-04-05T02:30:00"),  # in the overlap
            ("-34,33.5", "Australia/Sydney", "2026-10-04T01:59:50"),  # AEST, before the gap
            ("-34,26", "Australia/Sydney", "2026-10-04T02:30:00"),    # in the gap
        ]
        for at, zone, local in cases:
            start = datetime.datetime.fromisoformat(local).replace(tzinfo=ZoneInfo(zone))
            for option in ("--from", "--now"):
                with self.subTest(zone=zone, local=local, option=option):
                    name, when = self.next_instant("--at", at, "--zone", zone, option, local)
                    self.assertEqual(name, "civil_dusk")
                    self.assertGreaterEqual(when, start)
                    self.assertLess(when - start, datetime.timedelta(hours=1))

    def test_wrong_arguments(self):
        for args, words in [
            (["--wait", "dawn", "--city", "Denver CO"], "--wait: 'dawn' is not an event"),
            (["--wait", "sunrise", "--city", "Denver CO", "--offset", "30"], "--offset: '30'"),
            (["--next", "--city", "Denver CO", "--now", "2026-06-21 12:00"], "--now: '2026-06-21 12:00'"),
            (["--next", "--city", "Denver CO", "--city", "london gb"], "--next: give one place"),
            (["--svg", "--city", "Denver CO", "--year", "1850"], "--year: '1850'"),
            (["--svg", "--next", "--city", "Denver CO"], "only one of --svg, --next and --wait"),
            (["--city", "Denver CO", "--year", "2026"], "--year: goes with --svg"),
        ]:
            run = self.dawntab(*args)
            self.assertEqual(run.returncode, 2, args)
            self.assertIn(words, run.stderr, args)
            self.assertEqual(run.stdout, "")

    def waiting(self, seconds_before, *args):
        # The moment to wake, from --next; --now that many seconds before it.
        # A context manager: the process is ended when the block is left.
        _, sunrise = self.next_instant("sunrise", "--city", "Denver CO", "--from", "2026-06-21T00:00")
        offset = 0
        if "--offset" in args:
            offset = {"-30m": -1800, "+90s": 90}[args[args.index("--offset") + 1]]
        now = (sunrise + datetime.timedelta(seconds=offset - seconds_before)).strftime("%Y-%m-%dT%H:%M:%S")
        return started([os.path.join(self.dir, "dawntab"), "--wait", "sunrise", "--city", "Denver CO", "--now", now]
                       + list(args))

    def test_wait_wakes_at_its_second(self):
        for args in ([], ["--offset", "-30m"], ["--offset", "+90s"]):
            begun = time.monotonic()
            with self.waiting(3, *args) as process:
                out, err = process.communicate(timeout=30)
            slept = time.monotonic() - begun
            self.assertEqual((process.returncode, out, err), (0, "", ""), args)
            # Three seconds, to the second: --now has whole seconds, the
            # moment too, and the program starts within the first of them.
            self.assertGreaterEqual(slept, 2.0, args)
            self.assertLess(slept, 4.5, args)

    def test_an_event_at_the_current_second_is_due_now(self):
        # One rule for --next and --wait: the event at the second "now" is
        # due, the one a second before it is past.
        _, sunrise = self.next_instant("sunrise", "--city", "Denver CO", "--from", "2026-06-21T00:00")
        def local(delta):
            return (sunrise + datetime.timedelta(seconds=delta)).strftime("%Y-%m-%dT%H:%M:%S")
        for start in ("--now", "--from"):
            self.assertEqual(self.next_instant("sunrise", "--city", "Denver CO", start, local(0)),
                             ("sunrise", sunrise), start)
            name, when = self.next_instant("sunrise", "--city", "Denver CO", start, local(1))
            self.assertEqual((name, when.date()), ("sunrise", sunrise.date() + datetime.timedelta(days=1)), start)
        # --wait at the moment itself (with and without an offset) ends at
        # once; a second after it, it sleeps towards the next day's.
        for offset, seconds in ((None, 0), ("-30m", -1800), ("+90s", 90)):
            args = ["--wait", "sunrise", "--city", "Denver CO", "--now", local(seconds)]
            args += ["--offset", offset] if offset else []
            started = time.monotonic()
            run = subprocess.run([os.path.join(self.dir, "dawntab")] + args, capture_output=True, text=True,
                                 timeout=10)
            self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""), args)
            self.assertLess(time.monotonic() - started, 1.5, args)
        process = subprocess.Popen([os.path.join(self.dir, "dawntab"), "--wait", "sunrise", "--city", "Denver CO",
                                    "--now", local(1)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            time.sleep(1.0)
            self.assertIsNone(process.poll(), "a second after the event, --wait ended at once")
        finally:
            process.terminate()
            process.communicate(timeout=10)

    def test_wait_ends_on_a_signal(self):
        for sig, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            with self.waiting(3600) as process:
                time.sleep(0.5)
                self.assertIsNone(process.poll())
                process.send_signal(sig)
                process.communicate(timeout=10)
                self.assertEqual(process.returncode, status)

    def test_wait_over_a_polar_day_says_so(self):
        with started([os.path.join(self.dir, "dawntab"), "--wait", "sunset", "--at", "69.65,18.96",
                      "--zone", "Europe/Oslo", "--now", "2026-06-21T12:00"]) as process:
            time.sleep(0.5)
            process.terminate()
            out, err = process.communicate(timeout=10)
            self.assertEqual(process.returncode, 143)
        self.assertRegex(err, r"^dawntab: no sunset at 69\.65,18\.96 on 2026-06-21; waiting for the next, "
                              r"2026-07-2\dT\d\d:\d\d:\d\d\+02:00\n$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
