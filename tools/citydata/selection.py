"""Which cities the bundled database offers, under which names."""

import math

from names import list_name, region_code

TARGET_CITIES = 2500
US_CITIES = 350          # including the state capitals and Washington DC
CANADIAN_CITIES = 60     # including the provincial and territorial capitals
COUNTRY_CAP = 45         # cities of any other country, its capital included
NEAR_KM = 5.0            # a smaller town this close to a chosen one of its country is dropped

def _bad(reason, *ids):
    return {i: reason for i in ids}


# GeoNames entries kept out by hand (found by reviewing the chosen list): districts and
# neighbourhoods listed as towns of their own, duplicates, and places that are not towns.
KNOWN_BAD = {
    **_bad("borough or neighbourhood of New York City",
           5110302, 5133273, 5125771, 5110266, 5139568,   # the five boroughs
           5107464, 5109790, 5115843, 5116495, 5122520, 5137849, 5143307),
    **_bad("neighbourhood of a US city",
           5551123, 5292387, 4670249, 4619947, 4756955, 4333190, 4839745, 4780011),
    **_bad("no such town: a mislabelled place with an inflated population",
           4295940, 4300488, 10630176, 23814, 12326384, 1771023, 1764160),
    **_bad("the same city again under another name", 4297999, 2422488),
    **_bad("abandoned after the eruption of 1997", 3578069),
    **_bad("borough of Mexico City", 3526683, 3514674, 3530139, 3515428, 3532497),
    **_bad("district of Istanbul", 751324, 738329, 738377, 7628416, 741763, 7628419,
           7628420, 747323, 751868),
    **_bad("district of a Turkish city", 8074174, 11238838),
    **_bad("district of Warsaw", 776029, 6545348, 6545326),
    **_bad("district of Madrid", 3124964),
    **_bad("district of Taipei", 1671467),
    **_bad("district of Delhi", 1262111),
    **_bad("barangay (ward) of a Philippine city", 1723510, 1978681, 1701500, 1701472),
}

# Names of chosen cities that no abbreviation brings within the width.
NAME_OVERRIDES = {
    2081986: "Palikir",               # Palikir - National Government Center
    3904906: "Santa Cruz",            # Santa Cruz de la Sierra
    3492914: "Santiago",              # Santiago de los Caballeros
    6317344: "Jaboatao",              # Jaboatao dos Guararapes
    3628053: "San Juan de Morros",    # San Juan de los Morros
    3517270: "Chimalhuacan",          # Santa Maria Chimalhuacan
    3651297: "Santo Domingo",         # Santo Domingo de los Colorados
    3985241: "San Nicolas",           # San Nicolas de los Garza
    2515270: "Las Palmas",            # Las Palmas de Gran Canaria
    353219: "Sixth of October",       # Madinat Sittah Uktubar
    3120619: "L'Hospitalet",          # L'Hospitalet de Llobregat
    3110044: "San Sebastian",         # Donostia / San Sebastian
    3104499: "Vitoria-Gasteiz",       # Gasteiz / Vitoria
    2911522: "Halle",                 # Halle (Saale)
}


def distance_km(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, map(float, (a.latitude, a.longitude,
                                                           b.latitude, b.longitude)))
    h = (math.sin((lat2 - lat1) / 2) ** 2
         + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2)
    return 2 * 6371.0 * math.asin(math.sqrt(min(1.0, h)))


def is_capital(p):
    return p.feature == "PPLC"


def is_home_capital(p):
    """US state capitals, Washington DC, Canadian provincial and territorial capitals."""
    return p.country in ("US", "CA") and p.feature in ("PPLA", "PPLC")


class Chooser:
    def __init__(self):
        self.chosen = []          # (name, place)
        self.ids = set()
        self.names = set()        # upper-cased: the batch program compares names so
        self.per_country = {}
        self.near = {}            # (region, lat cell, lon cell) -> places, for the distance test

    def _cells(self, p):
        # Neighbours are sought within the same country, or the same US state or
        # Canadian province: twin towns across a state line are cities of their own.
        region = region_code(p)
        lat, lon = int(math.floor(float(p.latitude))), int(math.floor(float(p.longitude)))
        return [(region, lat + i, (lon + j + 180) % 360 - 180)
                for i in (-1, 0, 1) for j in (-1, 0, 1)]

    def too_near(self, p):
        """Whether a larger chosen city lies within NEAR_KM of p."""
        return any(q.population >= p.population and distance_km(p, q) < NEAR_KM
                   for key in self._cells(p) for q in self.near.get(key, ()))

    def offer(self, p, forced=False):
        """Take place p if its name is free and it is not a suburb of a chosen city."""
        if p.geoname_id in self.ids:
            return False
        name = list_name(p, NAME_OVERRIDES)
        if name is None or name.upper() in self.names:
            if forced:
                raise SystemExit(f"capital {p.geoname_id} {p.name!r} needs a name override")
            return False
        if not forced and self.too_near(p):
            return False
        self.chosen.append((name, p))
        self.ids.add(p.geoname_id)
        self.names.add(name.upper())
        self.per_country[p.country] = self.per_country.get(p.country, 0) + 1
        key = self._cells(p)[4]
        self.near.setdefault(key, []).append(p)
        return True

    def count(self, country):
        return self.per_country.get(country, 0)


def choose_cities(places):
    """The chosen cities as (list name, place) pairs, sorted by name."""
    places = [p for p in places if p.geoname_id not in KNOWN_BAD]
    by_size = sorted(places, key=lambda p: (-p.population, p.geoname_id))
    c = Chooser()

    for p in by_size:
        if is_capital(p) or is_home_capital(p):
            c.offer(p, forced=True)
    for country, total in (("US", US_CITIES), ("CA", CANADIAN_CITIES)):
        for p in by_size:
            if c.count(country) >= total:
                break
            if p.country == country:
                c.offer(p)
    for p in by_size:
        if len(c.chosen) >= TARGET_CITIES:
            break
        if p.country not in ("US", "CA") and c.count(p.country) < COUNTRY_CAP:
            c.offer(p)

    return sorted(c.chosen, key=lambda np: np[0].upper())
