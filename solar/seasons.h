#pragma once
// The four turning points of the sun's year (equinoxes and solstices) and the
// sun's declination, for the year picture.
//
// Instants come from J. Meeus, Astronomical Algorithms (2nd ed., 1998),
// ch. 27: the mean instants of table 27.B (years 1000 to 3000) with the 24
// periodic terms of table 27.C, good to about a minute. They are in
// Terrestrial Time; seasoninstant turns them into Universal Time with the
// TT - UT of the precise method (deltat).
//
// The declination is the low-accuracy formula of the same book, ch. 25
// (about 0.01 deg), enough to tell whether the sun stays above or below a
// twilight's altitude on a day without that event.

#include <cstdint>

enum class Season : uint8_t { kMarchEquinox, kJuneSolstice, kSeptemberEquinox, kDecemberSolstice };
constexpr int kSeasonCount = 4;

// Julian Ephemeris Day of the season in `year` (1000..3000), Terrestrial Time.
double seasonjde(int year, Season season);

// The same instant in Universal Time as seconds since 1970-01-01 00:00 UT.
double seasoninstant(int year, Season season);

// The sun's apparent declination in degrees at `unixSeconds` (Universal Time).
double sundeclination(double unixSeconds);
