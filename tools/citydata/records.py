"""The record lines of CITIES.DAT and TIMEZONE.DAT."""

from decimal import Decimal, ROUND_FLOOR

from names import NAME_WIDTH

LINE_END = "\r\n"
CITY_LINE = NAME_WIDTH + 24      # name part and coordinate part, before the line end
ZONE_LINE = 34                   # code, description, offset, before the line end


def whole_minutes(degrees):
    """|degrees| in whole minutes of arc, rounded to the nearest (halves up)."""
    return int((abs(degrees) * 60 + Decimal("0.5")).to_integral_value(ROUND_FLOOR))


def angle(degrees, positive, negative, width):
    minutes = whole_minutes(degrees)
    hemisphere = negative if degrees < 0 and minutes else positive
    return f"{hemisphere}{minutes // 60:{width}d} {minutes % 60:02d}"


def city_line(name, latitude, longitude, zone_code, dst_flag, zone_key):
    """One city: name padded to 24, then e.g. "N35 28 W 97 31 CST Y" and the zone key
    of TZNAMES.DAT right-aligned in four columns (45-48)."""
    assert 1 <= zone_key <= 9999, zone_key
    coords = (f"{angle(latitude, 'N', 'S', 2)} {angle(longitude, 'E', 'W', 3)} "
              f"{zone_code} {dst_flag}{zone_key:4d}")
    line = f"{name:<{NAME_WIDTH}}{coords:<24}"
    assert len(line) == CITY_LINE, line
    return line + LINE_END


def offset_text(minutes):
    """The offset as hours:minutes with the sign on the hours ("-03:30", " 05:45")."""
    sign = "-" if minutes < 0 else " "
    hours, rest = divmod(abs(minutes), 60)
    if minutes < 0 and hours == 0:
        # The sign lives on the hours, so -00:30 would read as +00:30.
        raise ValueError("an offset less than an hour west of Greenwich cannot be written")
    return f"{sign}{hours:02d}:{rest:02d}"


def zone_line(code, description, minutes):
    line = f"{code} {description:<23} {offset_text(minutes)}"
    assert len(line) == ZONE_LINE, line
    return line + LINE_END


def comment_line(text):
    """A line both loaders skip; kept short enough to be read in one piece."""
    line = f"* {text}"
    assert len(line) <= 78 and line.isascii(), line
    return line + LINE_END


def zone_name_line(key, tz_name):
    """One TZNAMES.DAT record: the key right-aligned in columns 1-4, a blank, the name."""
    line = f"{key:4d} {tz_name}"
    assert 1 <= key <= 9999 and len(line) <= 78 and line.isascii(), line
    return line + LINE_END
