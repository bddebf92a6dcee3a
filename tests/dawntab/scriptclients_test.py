#!/usr/bin/env python3
"""dawntab's outputs for other programs as the programs people use read
them, with names that are not plain letters: an own-places file of odd names
(quotes, a backslash, & and <, UTF-8 and Latin-1 letters, a letter cut by
the name's 24 columns, controls, a NUL, a comma, a semicolon, a formula) and
an --at place with sunrises go through every writer, and each output is read
back by two parsers that are not ours and checked against the RFC rules
that lenient parsers forgive:
- CSV: Python's csv module, sqlite3's .import, and RFC 4180's grammar;
- JSON: Python's json module, jq, and RFC 8259 (UTF-8, only the required
  escapes);
- iCalendar: the icalendar package, python3-vobject and calcurse's import,
  and RFC 5545 (75-byte lines folded between characters, TEXT escapes, no
  DTEND);
- SVG: Python's XML parser and rsvg-convert.

Usage: scriptclients_test.py BUILD_DIR SOURCE_DIR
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
import xml.etree.ElementTree as ET

import icalendar
import vobject

from programcopy import copyprogram

BUILD, SOURCE = sys.argv[1], sys.argv[2]

DUBLIN = b"N53 20 W  6 15 GMT Y 249"
ZURICH = b"N47 22 E  8 33 CET Y 293"
REYKJAVIK = b"N64 08 W 21 54 GMT N 226"
# The name field as the file holds it, its coordinates, and the name every
# output must carry.
ODD_PLACES = [
    (b"O'Brien \"Q\" Town IE", DUBLIN, "O'Brien \"Q\" Town IE"),
    (b"Back\\Slash & <Tag> IE", DUBLIN, "Back\\Slash & <Tag> IE"),
    ("Zürich ZH".encode("utf-8"), ZURICH, "Zürich ZH"),
    ("Zürich Alt".encode("latin-1"), ZURICH, "Zürich Alt"),  # Latin-1: read as such
    ("Tōkyō 🌅 €".encode("utf-8"), ZURICH, "Tōkyō 🌅 €"),  # three- and four-byte letters
    (b"Comma, Semi; Colon: CH", ZURICH, "Comma, Semi; Colon: CH"),
    (b"Cuttings Of The Letter \xc3", ZURICH, "Cuttings Of The Letter"),  # an e-acute cut at column 24
    (b"Ctl\t\x7f\xc2\x85\x85 Town", ZURICH, "Ctl???? Town"),  # tab, DEL, UTF-8 and Latin-1 C1
    (b"Nul\x00Byte Town", ZURICH, "Nul?Byte Town"),
    (b"=1+2 Formula", ZURICH, "=1+2 Formula"),  # written as it is
    (b"Twin Spot A", REYKJAVIK, "Twin Spot A"),  # two places at one spot
    (b"Twin Spot B", REYKJAVIK, "Twin Spot B"),
]
DATES = ("06/20/2026", "06/21/2026")  # the bundled DAWNTAB.CFG's date order
AT_ARGS = ["--at", "48.8566,2.3522", "--zone", "Europe/Paris", "--at", "-33.87,151.21",
           "--from", "2026-03-28", "--to", "2026-03-30"]


def field(name):
    return name + b" " * (24 - len(name))


def instant(text):
    return datetime.datetime.fromisoformat(text)


class OddNames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = copyprogram(BUILD, SOURCE, "dawntab_clients.")
        own = os.path.join(cls.dir, "data", "dawnix")
        os.makedirs(own)
        with open(os.path.join(own, "CITIES.DAT"), "wb") as f:
            f.write(b"* Own places with odd names\r\n")
            for name, coords, _ in ODD_PLACES:
                f.write(field(name) + coords + b"\r\n")
        with open(os.path.join(cls.dir, "ODD.DRV"), "wb") as f:
            for name, _, _ in ODD_PLACES:
                for date in DATES:
                    f.write(field(name) + b"  " + date.encode() + b"\r\n")
        cls.env = dict(os.environ, XDG_DATA_HOME=os.path.join(cls.dir, "data"),
                       XDG_CONFIG_HOME=os.path.join(cls.dir, "config"), SOURCE_DATE_EPOCH="1767225600")
        cls.expected = [shown for _, _, shown in ODD_PLACES for _ in DATES]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_dawntab(self, *args):
        result = subprocess.run([os.path.join(self.dir, "dawntab"), *args], cwd=self.dir,
                                capture_output=True, env=self.env, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def outputs(self, form):
        """The driver of odd names and the --at places, in one form."""
        return [("ODD.DRV", self.run_dawntab("ODD.DRV", form)), ("--at", self.run_dawntab(*AT_ARGS, form))]

    # CSV

    def rfc4180_records(self, data):
        """The records by RFC 4180's grammar, strictly: CR LF after each,
        a field either plain (no quote, comma, CR or LF) or quoted with its
        quotes doubled."""
        text = data.decode("utf-8")  # strict: valid UTF-8
        fieldre = r'(?:"(?:[^"]|"")*"|[^",\r\n]*)'
        recordre = re.compile(fieldre + r"(?:," + fieldre + r")*\r\n")
        records, at = [], 0
        while at < len(text):
            m = recordre.match(text, at)
            self.assertIsNotNone(m, "not RFC 4180 at byte %d: %r" % (at, text[at:at + 60]))
            self.assertGreater(m.end(), at)
            cells = re.findall(r'(?:^|,)(' + fieldre + ')', m.group(0)[:-2])
            records.append([c[1:-1].replace('""', '"') if c.startswith('"') else c for c in cells])
            at = m.end()
        return records

    def test_csv_by_three_readers(self):
        for what, data in self.outputs("--csv"):
            strict = self.rfc4180_records(data)
            rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
            self.assertEqual(rows, strict, what)
            # sqlite3's own CSV reader.
            path = os.path.join(self.dir, "out.csv")
            with open(path, "wb") as f:
                f.write(data)
            got = subprocess.run(["sqlite3", ":memory:", ".import --csv %s t" % path,
                                  ".mode json", "select * from t"], capture_output=True, timeout=60)
            self.assertEqual(got.returncode, 0, got.stderr)
            table = json.loads(got.stdout.decode("utf-8"))
            self.assertEqual([[r[k] for k in rows[0]] for r in table], rows[1:], what)
            if what == "ODD.DRV":
                self.assertEqual([r[0] for r in rows[1:]], self.expected)
            else:
                self.assertEqual([r[0] for r in rows[1:]], ["48.8566,2.3522"] * 3 + ["-33.87,151.21"] * 3)
                self.assertTrue(all(r[9] for r in rows[1:]), "the --at places have sunrises")

    # JSON

    def test_json_by_two_readers(self):
        for what, data in self.outputs("--json"):
            lines = data.decode("utf-8").split("\n")
            self.assertEqual(lines[-1], "")
            objects = []
            for line in lines[:-1]:
                obj = json.loads(line)
                # RFC 8259 escapes only the quote, the backslash and the
                # controls: every other character is written as itself.
                self.assertEqual(json.dumps(obj, ensure_ascii=False, separators=(",", ":")), line)
                objects.append(obj)
            got = subprocess.run(["jq", "-c", "."], input=data, capture_output=True, timeout=60)
            self.assertEqual(got.returncode, 0, got.stderr)
            self.assertEqual([json.loads(l) for l in got.stdout.decode("utf-8").splitlines()], objects)
            names = subprocess.run(["jq", "-r", ".city"], input=data, capture_output=True, timeout=60)
            if what == "ODD.DRV":
                self.assertEqual([o["city"] for o in objects], self.expected)
                self.assertEqual(names.stdout.decode("utf-8").splitlines(), self.expected)
            csvrows = list(csv.DictReader(io.StringIO(self.run_dawntab(*(["ODD.DRV"] if what == "ODD.DRV" else AT_ARGS),
                                                                       "--csv").decode("utf-8"), newline="")))
            for obj, row in zip(objects, csvrows):
                self.assertEqual(obj["city"], row["city"])
                self.assertEqual(obj["sunrise"] or "", row["sunrise"])

    # iCalendar

    def check_rfc5545(self, data):
        physical = data.split(b"\r\n")
        self.assertEqual(physical[-1], b"")
        for line in physical[:-1]:
            self.assertNotIn(b"\n", line)
            self.assertLessEqual(len(line), 75, line)
            line.decode("utf-8")  # folded between characters: each piece is UTF-8
        unfolded = data.replace(b"\r\n ", b"").decode("utf-8").split("\r\n")[:-1]
        self.assertFalse([l for l in unfolded if l.startswith(("DTEND", "DURATION"))])
        for line in unfolded:
            name, _, value = line.partition(":")
            if name in ("SUMMARY", "LOCATION"):
                # TEXT: every backslash, semicolon and comma escaped.
                self.assertIsNone(re.search(r"(?<!\\)(?:\\\\)*[;,]", value.replace("\\;", "").replace("\\,", "")), line)
                self.assertIsNone(re.search(r"\\[^\\;,nN]", value.replace("\\\\", "")), line)
        return unfolded

    def csv_instants(self, *args):
        rows = csv.DictReader(io.StringIO(self.run_dawntab(*args, "--csv").decode("utf-8"), newline=""))
        return [(kind.capitalize() + " " + row["city"], instant(row[kind]).astimezone(datetime.timezone.utc))
                for row in rows for kind in ("sunrise", "sunset") if row[kind]]

    def test_icalendar_by_three_readers(self):
        for args in (["ODD.DRV"], AT_ARGS):
            data = self.run_dawntab(*args, "--ics")
            self.check_rfc5545(data)
            expected = self.csv_instants(*args)
            self.assertGreater(len(expected), 6)
            events = [c for c in icalendar.Calendar.from_ical(data).walk() if c.name == "VEVENT"]
            self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART")) for e in events], expected)
            self.assertEqual([str(e["LOCATION"]) for e in events], [s.split(" ", 1)[1] for s, _ in expected])
            self.assertEqual(len({str(e["UID"]) for e in events}), len(events), "two places at one spot")
            parsed = vobject.readOne(data.decode("utf-8"))
            got = [(v.summary.value, v.dtstart.value) for v in parsed.vevent_list]
            self.assertEqual(got, expected)
            self.assertTrue(all(not hasattr(v, "dtend") for v in parsed.vevent_list))
            self.assertEqual(sorted(calcurse_import(self, data)), sorted((s, t.replace(second=0)) for s, t in expected))

    # SVG

    def test_svg_by_two_readers(self):
        for name, _, shown in ODD_PLACES:
            if b"\x00" in name:
                continue  # a NUL cannot be typed on a command line
            data = self.run_dawntab("--svg", "--city", name, "--year", "2026")
            data.decode("utf-8")
            root = ET.fromstring(data)
            title = root.find("{http://www.w3.org/2000/svg}title").text
            self.assertEqual(title, shown + ", 2026 (classic method)")
            path = os.path.join(self.dir, "out.svg")
            with open(path, "wb") as f:
                f.write(data)
            got = subprocess.run(["rsvg-convert", "-o", os.path.join(self.dir, "out.png"), path],
                                 capture_output=True, timeout=60)
            self.assertEqual(got.returncode, 0, (shown, got.stderr))
        data = self.run_dawntab("--svg", *AT_ARGS[:4], "--year", "2026")
        self.assertTrue(ET.fromstring(data).find("{http://www.w3.org/2000/svg}title").text.startswith("48.8566,2.3522"))

    def test_driver_name_with_a_nul_is_whole(self):
        rows = list(csv.reader(io.StringIO(self.run_dawntab("ODD.DRV", "--csv").decode("utf-8"), newline="")))
        self.assertIn("Nul?Byte Town", [r[0] for r in rows])
        chart = self.run_dawntab("ODD.DRV")
        self.assertIn(b"Nul?Byte Town", chart)


def calcurse_import(test, data):
    """calcurse's import of an iCalendar file, in a data directory of its own:
    every event taken (none skipped), as (summary, start) in UTC."""
    with tempfile.TemporaryDirectory(prefix="dawntab_calcurse.") as home:
        path = os.path.join(home, "in.ics")
        with open(path, "wb") as f:
            f.write(data)
        env = dict(os.environ, TZ="UTC", HOME=home, TMPDIR=home)  # its log of a failed import too
        base = ["calcurse", "-D", os.path.join(home, "data"), "-C", os.path.join(home, "config")]
        os.makedirs(os.path.join(home, "data"))
        os.makedirs(os.path.join(home, "config"))
        got = subprocess.run(base + ["-i", path], capture_output=True, env=env, timeout=60)
        test.assertEqual(got.returncode, 0, got.stderr)
        report = got.stdout.decode("utf-8")
        count = data.count(b"BEGIN:VEVENT")
        test.assertIn("%d apps / 0 events / 0 todos / 0 skipped" % count, report)
        got = subprocess.run(base + ["-Q", "--filter-type", "apt", "--from", "01/01/1970", "--days", "100000",
                                     "--format-apt", "%(start:%s)\t%m\n"], capture_output=True, env=env,
                             timeout=60)
        test.assertEqual(got.returncode, 0, got.stderr)
        events = []
        for line in got.stdout.decode("utf-8").splitlines():
            if "\t" in line:
                start, summary = line.split("\t", 1)
                events.append((summary, datetime.datetime.fromtimestamp(int(start), datetime.timezone.utc)))
        return events


class Calendars(unittest.TestCase):
    """A calendar of several bundled cities over several days, with sunsets
    past local midnight (Reykjavik in June), as calcurse and vobject read it."""

    def test_calcurse_takes_every_event_at_the_csvs_minute(self):
        with tempfile.TemporaryDirectory(prefix="dawntab_calendars.") as d:
            shutil.copy(os.path.join(BUILD, "dawntab"), d)
            for name in ("CITIES.DAT", "TIMEZONE.DAT", "TZNAMES.DAT", "DAWNTAB.CFG"):
                shutil.copy(os.path.join(SOURCE, "data", name), d)
            args = [os.path.join(d, "dawntab"), "--city", "Reykjavik IS", "--city", "Denver CO", "--city", "Sydney AU",
                    "--city", "Auckland NZ", "--from", "2026-06-14", "--to", "2026-06-24"]
            ics = subprocess.run(args + ["--ics"], capture_output=True, check=True, timeout=60).stdout
            table = subprocess.run(args + ["--csv"], capture_output=True, check=True, timeout=60).stdout
            expected = [(kind.capitalize() + " " + row["city"], instant(row[kind]).astimezone(datetime.timezone.utc))
                        for row in csv.DictReader(io.StringIO(table.decode("utf-8"), newline=""))
                        for kind in ("sunrise", "sunset") if row[kind]]
            self.assertEqual(len(expected), 88)
            # Reykjavik's sunsets of 14-24 June fall after midnight UTC.
            self.assertTrue(any(s == "Sunset Reykjavik IS" and t.hour == 0 for s, t in expected))
            got = calcurse_import(self, ics)
            # calcurse keeps minutes: the CSV's instant cut to its minute.
            self.assertEqual(sorted(got), sorted((s, t.replace(second=0)) for s, t in expected))
            parsed = vobject.readOne(ics.decode("utf-8"))
            self.assertEqual([(v.summary.value, v.dtstart.value) for v in parsed.vevent_list], expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
