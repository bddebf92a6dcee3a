#pragma once
// The instants at which the sun's centre crosses altitudes of the caller's
// choice (a photographer's 10 deg, -15 deg of a prayer time, -3 deg for the
// lights), rising in the morning and setting in the evening of one date.
//
// Altitudes are geometric (no refraction), of the sun's centre, measured from
// the astronomical horizon, as the twilights are. Each method finds them as
// it finds its twilights: the classic method by the same position and event
// steps (the altitude's cosine of zenith distance rounded to single precision
// as its table is), the precise method by iteration on the altitude
// (PreciseDay::crossing), with the day counted as for its events.
//
// Conventions, as sunevents: latitude north positive, longitude WEST
// positive, zone east positive with any daylight-saving hour added; all in
// minutes. Times are seconds after local midnight (0..86399); kNoEvent where
// the sun does not reach the altitude on that side of the day, a normal
// result.

#include <cstdint>
#include <vector>

#include "solar/calendar.h"
#include "solar/method.h"
#include "solar/place.h"

struct AngleEvents {
  int32_t morning = kNoEvent;  // rising through the altitude
  int32_t evening = kNoEvent;  // setting through it
};

// One entry for each of `degrees` (each within -89.9..89.9), in order.
std::vector<AngleEvents> sunangleevents(SunMethod method, const DateParts& date,
                                        int16_t latitudeMinutes, int16_t longitudeMinutes,
                                        int16_t zoneMinutes, const std::vector<double>& degrees);
// The same for a Place on `date`, by its clock on that date.
std::vector<AngleEvents> sunangleevents(SunMethod method, const Place& place, const DateParts& date,
                                        const std::vector<double>& degrees);
