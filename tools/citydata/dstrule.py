"""The programs' fixed daylight-saving rule, and how far it is from a zone's real rules."""

import datetime as dt
import zoneinfo


def dayofweek(year, month, day):
    """0 = Sunday .. 6 = Saturday, by the programs' own formula."""
    m, y = month, year
    if m <= 2:
        m += 12
        y -= 1
    s = day + 2 * m + (6 * (m + 1)) // 10 + y + y // 4 - y // 100 + y // 400 + 2
    r = s % 7 - 1
    return 6 if r < 0 else r


def isdst(year, month, day):
    """Whole days from the first Sunday of April to the day before the last Sunday of October."""
    if month < 4 or month > 10:
        return False
    w = dayofweek(year, month, day)
    if month == 4:
        return day > w
    if month == 10:
        return not (31 - day <= 6 - w)
    return True


def days_of(year):
    day = dt.date(year, 1, 1)
    while day.year == year:
        yield day
        day += dt.timedelta(days=1)


def real_dst(zone, day, standard_minutes):
    """Whether daylight-saving time is in force at local noon of `day`."""
    noon = dt.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
    return int(noon.utcoffset().total_seconds()) // 60 > standard_minutes


def mismatch_days(tz_name, standard_minutes, flag_y, year):
    """The days of `year` on which the programs' hour differs from the real clock:
    with flag Y where the fixed rule and the real rules disagree, with flag N every
    day of real daylight-saving time."""
    zone = zoneinfo.ZoneInfo(tz_name)
    wrong = []
    for day in days_of(year):
        programs = flag_y and isdst(day.year, day.month, day.day)
        if programs != real_dst(zone, day, standard_minutes):
            wrong.append(day)
    return wrong


def spans(days):
    """Runs of consecutive days, as (first, last) pairs."""
    runs = []
    for day in days:
        if runs and (day - runs[-1][1]).days == 1:
            runs[-1][1] = day
        else:
            runs.append([day, day])
    return [tuple(r) for r in runs]
