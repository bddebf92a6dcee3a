"""The classic fixed daylight-saving rule, and how far it is from a zone's real rules."""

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


def noon_offset(zone, day):
    """The offset from Greenwich, in minutes, in force at 12:00 local clock time of `day`."""
    noon = dt.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
    return int(noon.utcoffset().total_seconds()) // 60


def mismatch_days(tz_name, standard_minutes, flag_y, year):
    """The days of `year` on which the classic rule gives another offset than the clocks
    at local noon: the standard offset, plus an hour on the rule's days for flag Y,
    compared with the real offset either way (an hour missing in a summer the rule does
    not know, an hour too many, or an hour taken off as in Morocco's Ramadan)."""
    zone = zoneinfo.ZoneInfo(tz_name)
    wrong = []
    for day in days_of(year):
        classic = standard_minutes + (60 if flag_y and isdst(day.year, day.month, day.day) else 0)
        if classic != noon_offset(zone, day):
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
