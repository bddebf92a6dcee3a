"""City names as the city list shows them: plain ASCII, a blank, a region code."""

import re
import unicodedata

NAME_WIDTH = 24

# GeoNames numbers the Canadian provinces; the list shows their postal codes.
CANADIAN_PROVINCES = {
    "01": "AB", "02": "BC", "03": "MB", "04": "NB", "05": "NL", "07": "NS",
    "08": "ON", "09": "PE", "10": "QC", "11": "SK", "12": "YT", "13": "NT", "14": "NU",
}

# Letters that Unicode decomposition does not reduce to a base letter plus accents.
LETTERS = {
    "ß": "ss", "ẞ": "SS", "æ": "ae", "Æ": "AE", "œ": "oe", "Œ": "OE",
    "ø": "o", "Ø": "O", "ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ð": "d", "Ð": "D",
    "þ": "th", "Þ": "Th", "ı": "i", "ħ": "h", "Ħ": "H", "ŧ": "t", "Ŧ": "T",
    "ə": "e", "Ə": "E", "ŋ": "ng", "Ŋ": "Ng", "ĸ": "k", "ſ": "s",
    "‘": "'", "’": "'", "ʻ": "'", "ʼ": "'", "ʿ": "'", "ʾ": "'", "`": "'", "´": "'",
    "–": "-", "—": "-", "‐": "-", "‑": "-",
}

# Shortenings used, in this order, only while a name is too long for its field.
ABBREVIATIONS = [
    ("Saint", "St."), ("Sainte", "Ste."), ("Fort", "Ft."), ("Mount", "Mt."),
    ("Port", "Pt."), ("Heights", "Hts."), ("Springs", "Spgs."), ("Beach", "Bch."),
    ("North", "N."), ("South", "S."), ("East", "E."), ("West", "W."),
    ("Santa", "Sta."), ("Santo", "Sto."), ("Ciudad", "Cd."),
]


def transliterate(text):
    """Plain ASCII for a name: accents taken off their letters, special letters spelt out.

    Returns None when some character has no plain spelling."""
    out = []
    for ch in unicodedata.normalize("NFKD", "".join(LETTERS.get(c, c) for c in text)):
        if unicodedata.combining(ch):
            continue
        out.append(LETTERS.get(ch, ch))
    # An initial or final ayn or hamza ('Ajlun) is no letter to sort by.
    result = re.sub(r"\s+", " ", "".join(out)).strip().strip("'")
    if all(" " <= c <= "~" for c in result) and result and result[0] != "*":
        return result
    return None


def region_code(place):
    """Two-letter US state or Canadian province code, the ISO country code elsewhere."""
    if place.country == "US" and re.fullmatch(r"[A-Z]{2}", place.admin1):
        return place.admin1
    if place.country == "CA" and place.admin1 in CANADIAN_PROVINCES:
        return CANADIAN_PROVINCES[place.admin1]
    return place.country


def fit(city, code, width=NAME_WIDTH):
    """The city and its code in at most `width` characters, shortened where needed.

    Returns None when even the shortened name does not fit."""
    room = width - len(code) - 1
    for word, short in ABBREVIATIONS:
        if len(city) <= room:
            break
        city = re.sub(rf"\b{word}\b(?!\.)", short, city)
    if len(city) > room:
        return None
    return f"{city} {code}"


def list_name(place, overrides):
    """The name under which a place appears in the city list, or None."""
    city = overrides.get(place.geoname_id) or transliterate(place.name)
    if city is None:
        city = transliterate(place.ascii_name)
    if city is None:
        return None
    return fit(city, region_code(place))
