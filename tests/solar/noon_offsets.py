#!/usr/bin/env python3
"""The place rules over the bundled cities, checked against Python's zoneinfo.

Usage: noon_offsets.py BUILD_DIR DATA_DIR

Over city-days spread over every year of 1970-2100 and every bundled city:
- the offset the place rules give equals zoneinfo's offset at 12:00 local clock
  time (fold 0: before the change when noon falls into a gap or an overlap), and
  daylight saving is in force exactly when zoneinfo's dst() is positive;
- dawntab charts every such city-day with the times that its classic computation
  gives when the driver line names a zone of that fixed offset, and shows the
  city's zone code with D in the middle exactly on the daylight-saving days."""

import datetime as dt
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

FIRST_YEAR, LAST_YEAR = 1970, 2100
PER_YEAR = 800   # city-days per year: 104,800 in all


def minutes(delta):
    """Seconds to whole minutes, halves away from zero, as the place rules round."""
    s = int(delta.total_seconds())
    return int((s + 30) / 60) if s >= 0 else -int((-s + 30) / 60)


def read_cities(path):
    cities = []
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"*"):
                continue
            key = line[44:48].strip()
            cities.append((line[:24].decode("ascii"), line[39:42].decode("ascii"),
                           int(key) if key.isdigit() else 0))
    return cities


def read_names(path):
    names = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\r\n ")
            if line and not line.startswith("*"):
                names.setdefault(int(line[:4]), line[5:])
    return names


def sample(cities):
    rng = random.Random(1993)
    days = []
    n = 0
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        length = (dt.date(year + 1, 1, 1) - dt.date(year, 1, 1)).days
        for _ in range(PER_YEAR):
            city = (n * 7919) % len(cities)   # every city, many times over
            day = dt.date(year, 1, 1) + dt.timedelta(days=rng.randrange(length))
            days.append((city, day))
            n += 1
    return days


def expected(cities, names, days):
    zones = {}
    out = []
    for city, day in days:
        name = names[cities[city][2]]
        zone = zones.setdefault(name, zoneinfo.ZoneInfo(name))
        noon = dt.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
        out.append((minutes(noon.utcoffset()), noon.dst() > dt.timedelta(0)))
    return out


def probe(build, data, cities, days):
    text = "".join(f"{cities[c][2]} {d.year} {d.month} {d.day}\n" for c, d in days)
    run = subprocess.run([os.path.join(build, "tests", "solar", "placezone_probe"),
                          os.path.join(data, "TZNAMES.DAT")],
                         input=text, capture_output=True, text=True, check=True, timeout=300)
    got = []
    for line in run.stdout.splitlines():
        if line == "none":
            got.append(None)
        else:
            offset, daylight = line.split()
            got.append((int(offset), daylight == "1"))
    return got


def offset_text(m):
    sign = "-" if m < 0 else " "
    return f"{sign}{abs(m) // 60:02d}:{abs(m) % 60:02d}"


def chart(build, data, cities, days, want):
    """dawntab with place rules, and classically with the offset given as a zone."""
    work = tempfile.mkdtemp(prefix="noon_offsets.")
    try:
        shutil.copy(os.path.join(build, "dawntab"), work)
        for name in ("CITIES.DAT", "TZNAMES.DAT"):
            shutil.copy(os.path.join(data, name), work)
        with open(os.path.join(data, "TIMEZONE.DAT"), "rb") as f:
            zone_file = f.read()
        # A zone of each fixed offset, coded in lower case (the bundled codes are capitals).
        codes = {}
        for offset, _ in want:
            if offset not in codes and not -60 < offset < 0:
                i = len(codes)
                codes[offset] = "z" + "abcdefghijklmnopqrstuvwxyz"[i // 26] + \
                                "abcdefghijklmnopqrstuvwxyz"[i % 26]
        for offset, code in codes.items():
            zone_file += f"{code} {'fixed':<24}{offset_text(offset)}\r\n".encode("ascii")
        with open(os.path.join(work, "TIMEZONE.DAT"), "wb") as f:
            f.write(zone_file)
        with open(os.path.join(work, "DAWNTAB.CFG"), "w", newline="") as f:
            f.write("000 M 4 A 1 1 / :\r\nC24 Z3 D8 W8 R8 S8 K8 L5 T5 B5 N5\r\n")
        keyed, fixed, kept = [], [], []
        for i, ((city, day), (offset, _)) in enumerate(zip(days, want)):
            if offset not in codes:
                continue   # an offset the classic zone file cannot write (-0:45)
            date = f"{day.month:02d}/{day.day:02d}/{day.year:04d}"
            keyed.append(f"{cities[city][0]}  {date}\r\n")
            fixed.append(f"{cities[city][0]}  {date} {codes[offset]}\r\n")
            kept.append(i)
        out = []
        for name, lines in (("KEYED.DRV", keyed), ("FIXED.DRV", fixed)):
            with open(os.path.join(work, name), "w", newline="") as f:
                f.writelines(lines)
            run = subprocess.run([os.path.join(work, "dawntab"), name], cwd=work,
                                 capture_output=True, check=True, timeout=300)
            out.append([l for l in run.stdout.decode("ascii").split("\n")
                        if l.strip() and "DAWNTAB - (c)" not in l])
        return kept, out[0], out[1]
    finally:
        shutil.rmtree(work)


def main(build, data):
    cities = read_cities(os.path.join(data, "CITIES.DAT"))
    names = read_names(os.path.join(data, "TZNAMES.DAT"))
    assert all(c[2] in names for c in cities), "a bundled city without a known key"
    days = sample(cities)
    want = expected(cities, names, days)
    got = probe(build, data, cities, days)
    assert len(got) == len(days)
    wrong_offset = [(cities[c][0], d, w, g) for (c, d), w, g in zip(days, want, got)
                    if g is None or g[0] != w[0]]
    wrong_dst = [(cities[c][0], d, w, g) for (c, d), w, g in zip(days, want, got)
                 if g is not None and g[1] != w[1]]
    years = {d.year for _, d in days}
    print(f"noon_offsets: {len(days)} city-days, {len({c for c, _ in days})} cities, "
          f"{len(years)} years ({min(years)}-{max(years)}), "
          f"{sum(w[1] for w in want)} on daylight-saving time")
    print(f"noon_offsets: offset differs from zoneinfo on {len(wrong_offset)} city-days, "
          f"daylight saving on {len(wrong_dst)}")
    for row in (wrong_offset + wrong_dst)[:20]:
        print("  ", row)

    kept, keyed, fixed = chart(build, data, cities, days, want)
    assert len(keyed) == len(fixed) == len(kept), (len(keyed), len(fixed), len(kept))
    wrong_times, wrong_codes = 0, 0
    for i, a, b in zip(kept, keyed, fixed):
        city, _ = days[i]
        if a[:24] + a[28:] != b[:24] + b[28:]:
            wrong_times += 1
            if wrong_times <= 10:
                print("   times:", a, "|", b)
        code = cities[city][1]
        code = code[0] + "D" + code[2] if want[i][1] else code
        if a[25:28] != code:
            wrong_codes += 1
            if wrong_codes <= 10:
                print("   code:", a, "want", code)
    print(f"noon_offsets: dawntab charted {len(kept)} of them ({len(days) - len(kept)} with an "
          f"offset a zone record cannot hold): times differ from the classic computation "
          f"with that offset on {wrong_times}, the zone column on {wrong_codes}")
    return 0 if not (wrong_offset or wrong_dst or wrong_times or wrong_codes) else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
