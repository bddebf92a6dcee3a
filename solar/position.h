#pragma once
// Where the sun stands at one instant, seen from one place: its apparent
// altitude and its azimuth, with what a user reads off them (the point of
// the compass, the shadow of a stick). Whichever method a program charts
// its events with, the position comes from the precise method's solar
// theory (precise.h), so it is good to about 0.01 deg over 1900-2100.
//
// Conventions: latitude degrees north positive, longitude degrees EAST
// positive; the instant in seconds since 1970-01-01 00:00 UT (a fraction
// allowed). The altitude is of the sun's centre, topocentric, for an
// observer at sea level, raised by the standard refraction of air at
// 10 deg C and 1010 hPa (Saemundsson's formula, Meeus 1998, 16.4):
// R = 1.02' / tan(h + 10.3 / (h + 5.11)), h the geometric altitude in
// degrees; below -1 deg the refraction of -1 deg is taken, tapering to 0 at
// -90 deg. The azimuth is degrees clockwise from north, 0 <= azimuth < 360.

#include "solar/place.h"

struct SunInSky {
  double altitude;  // apparent, degrees
  double azimuth;   // degrees clockwise from north
};

SunInSky suninsky(double latitudeDegrees, double longitudeEastDegrees, double unixSeconds);
// The same at a Place's latitude and longitude (whole minutes of arc).
SunInSky suninsky(const Place& place, double unixSeconds);

// The standard refraction above, in degrees, for a geometric altitude.
double standardrefraction(double geometricAltitude);

// One of the 16 points of the compass ("N", "NNE", ... "NNW") for an azimuth
// in degrees; each point covers 22.5 deg centred on its direction.
const char* compasspoint(double azimuth);

// The length in metres of the shadow a vertical stick 1 m high casts on level
// ground with the sun at `altitude` degrees; negative when the sun is not
// above the horizon (no shadow to give).
double shadowlength(double altitude);
