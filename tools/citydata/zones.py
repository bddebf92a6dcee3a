"""Time-zone regions: standard offsets and daylight-saving flags from the IANA database,
English region names from @vvo/tzdb, and the three-letter codes of TIMEZONE.DAT."""

import datetime as dt
import json
import os
import re
import zoneinfo
from collections import Counter
from dataclasses import dataclass

from names import transliterate

# The year whose January and July offsets decide a zone's standard offset and flag.
REFERENCE_YEAR = 2026
DESCRIPTION_WIDTH = 23   # columns 5-27; column 4 and column 28 stay blank

# Region names too long for the description column.
SHORT_DESCRIPTIONS = {
    "St. Pierre & Miquelon Time": "St Pierre Miquelon Time",
    "Fernando de Noronha Time": "Fernando Noronha Time",
    "French Southern & Antarctic Time": "French Southern Time",
    "Australian Central Western Time": "Aus. Central West Time",
}

# Countries whose zones take their usual codes first (the default city is in one of them).
HOME_COUNTRIES = ("US", "CA")


@dataclass(frozen=True)
class ZoneRule:
    """What the generator knows of one IANA zone."""
    standard_minutes: int
    observes_northern_dst: bool
    region: str
    abbreviation: str        # the IANA abbreviation of standard time, e.g. "CST" or "+04"
    tzdb_abbreviation: str   # the abbreviation @vvo/tzdb gives, e.g. "GST"


def tzdata_version():
    """The version of the IANA database that zoneinfo reads, e.g. "2025b"."""
    for base in zoneinfo.TZPATH:
        try:
            with open(f"{base}/tzdata.zi", encoding="ascii") as zi:
                first = zi.readline()
        except OSError:
            continue
        m = re.match(r"#\s*version\s+(\S+)", first)
        if m:
            return m.group(1)
    try:
        import tzdata  # the PyPI package zoneinfo falls back to
        return tzdata.IANA_VERSION
    except (ImportError, AttributeError):
        return "unknown"


def offset_minutes(zone, month, day=15):
    moment = dt.datetime(REFERENCE_YEAR, month, day, 12, tzinfo=dt.timezone.utc)
    local = moment.astimezone(zone)
    return int(local.utcoffset().total_seconds()) // 60, local.tzname()


def load_tzdb_names(path):
    """IANA zone name (and each alias of its group) -> @vvo/tzdb entry."""
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    by_name = {}
    for entry in entries:
        for name in entry["group"]:
            by_name.setdefault(name, entry)
    return by_name


def place_name(tz_name):
    """The place an IANA zone is named after: "Casablanca" for Africa/Casablanca."""
    return tz_name.rsplit("/", 1)[-1].replace("_", " ")


def zone_rule(tz_name, tzdb_names):
    zone = zoneinfo.ZoneInfo(tz_name)
    january, jan_abbr = offset_minutes(zone, 1)
    july, jul_abbr = offset_minutes(zone, 7)
    # Standard time is the season without daylight saving: the smaller offset.
    standard, abbreviation = (january, jan_abbr) if january <= july else (july, jul_abbr)
    entry = tzdb_names.get(tz_name)
    region = entry["alternativeName"] if entry else place_name(tz_name) + " Time"
    return ZoneRule(standard, july > january, region, abbreviation,
                    entry["abbreviation"] if entry else "")


@dataclass
class ZoneRecord:
    code: str
    description: str
    minutes: int
    countries: Counter
    cities: int = 0


def numeric(rule):
    """Whether the IANA database names the zone's standard time only by a number (+04)."""
    return not re.fullmatch(r"[A-Za-z]{3,5}", rule.abbreviation)


def region_key(rule):
    """Zones share a record when they share a standard offset and a region: the IANA
    abbreviation of standard time (CST, CET, GMT ...) where the database has a name, the
    English region name where it has only a number such as +04."""
    if numeric(rule):
        return (rule.standard_minutes, rule.region)
    return (rule.standard_minutes, rule.abbreviation)


def describe(region):
    text = transliterate(SHORT_DESCRIPTIONS.get(region, region)) or "?"
    return text[:DESCRIPTION_WIDTH]


def three_letters(abbr):
    """A zone abbreviation as a code: CST as it is, AEST or ChST without its S."""
    abbr = abbr.upper()
    if re.fullmatch(r"[A-Z]{3}", abbr):
        return abbr
    if re.fullmatch(r"[A-Z]{2}ST", abbr):
        return abbr[:2] + "T"
    return None


def fallback_codes(record):
    """Codes for a zone whose abbreviation is taken or numeric, best first."""
    words = re.findall(r"[A-Za-z]+", record.description)
    letters = "".join(words).upper()
    if len(words) == 3:
        yield "".join(w[0] for w in words).upper()      # Central Indonesia Time -> CIT
    yield letters[:2] + "T"                              # Tahiti Time -> TAT
    yield record.countries.most_common(1)[0][0] + "T"   # China -> CNT, Israel -> ILT
    for second in letters[1:]:
        yield letters[0] + second + "T"
    for a in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        for b in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
            yield letters[0] + a + b


def build_zone_records(cities):
    """One record per distinct standard offset and region among the cities' zones.

    `cities` holds one (country, zone name, ZoneRule) triple per city. Returns the
    records in file order (west to east, then by description) and a map from
    region_key to record."""
    records, rule_count = {}, {}
    for country, tz_name, rule in cities:
        key = region_key(rule)
        record = records.setdefault(key, ZoneRecord("", "", rule.standard_minutes, Counter()))
        record.countries[country] += 1
        record.cities += 1
        rule_count.setdefault(key, Counter())[(tz_name, rule)] += 1

    # A record is described by the region most of its cities lie in, and coded after
    # that region's most used zone.
    main = {}
    for key, counts in rule_count.items():
        regions = Counter()
        for (_, rule), n in counts.items():
            regions[rule.region] += n
        region = min(regions, key=lambda r: (-regions[r], r))
        main[key] = min(((tz, rule) for (tz, rule) in counts if rule.region == region),
                        key=lambda tr: (-counts[tr], tr[0]))
        records[key].description = describe(region)
    # Two records may not share a description. It stays with a record that has an IANA
    # name (WET), then with the larger; the others are named after their zone's place
    # ("Casablanca Time" beside WET Western European Time).
    seen = set()
    for key in sorted(records, key=lambda k: (numeric(main[k][1]), -records[k].cities, k)):
        record = records[key]
        if record.description in seen:
            record.description = describe(place_name(main[key][0]) + " Time")
        seen.add(record.description)

    # Codes go first to the zones of the home countries, then to the zones with more
    # cities, so that a clash leaves the usual code to the zone most users know it by
    # (US Central keeps CST, China gets CNT). The IANA abbreviations are handed out
    # before those of @vvo/tzdb, so that a borrowed name never pushes out a real one.
    def priority(key):
        record = records[key]
        home = sum(record.countries[c] for c in HOME_COUNTRIES)
        return (-home, -record.cities, record.minutes, record.description)

    order = sorted(records, key=priority)
    taken = set()

    def give(key, code):
        # A D in the middle reads as daylight time (CDT), which the batch program
        # writes for a standard code in summer.
        if code and code[1] != "D" and code not in taken and not records[key].code:
            records[key].code = code
            taken.add(code)

    for key in order:
        give(key, three_letters(main[key][1].abbreviation))
    for key in order:
        give(key, three_letters(main[key][1].tzdb_abbreviation))
    for key in order:
        for code in fallback_codes(records[key]):
            give(key, code)
            if records[key].code:
                break

    ordered = sorted(records.values(), key=lambda r: (r.minutes, r.description, r.code))
    return ordered, records


def zone_name_safe(tz_name):
    """The names the programs look up: letters, digits and _ + - . /, no leading '/',
    no '..' component."""
    return (re.fullmatch(r"[A-Za-z0-9_+./-]{1,255}", tz_name) is not None
            and not tz_name.startswith("/") and ".." not in tz_name.split("/"))


def zone_keys(tz_names):
    """Key 1, 2, ... for each distinct zone name, in name order. Every name must be a zone
    file of the installed database, by the rules the programs look it up with."""
    names = sorted(set(tz_names))
    for name in names:
        if not zone_name_safe(name):
            raise SystemExit(f"zone name {name!r} is not one the programs look up")
        if not any(os.path.isfile(os.path.join(base, name)) for base in zoneinfo.TZPATH):
            raise SystemExit(f"zone {name!r} is not in this machine's tz database")
    if len(names) > 9999:
        raise SystemExit("more zones than four-digit keys")
    return {name: key for key, name in enumerate(names, start=1)}
