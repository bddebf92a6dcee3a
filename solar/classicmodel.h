#pragma once
// The constants of the classic almanac method (sunevents.cpp), in one place
// for every computation that repeats one of its steps (sundetails.cpp finds
// the transit by the same position step). Each keeps the width it is listed
// with: a float constant takes part in a single-precision rounding, a double
// constant is the double nearest its decimal value, widened exactly.

namespace classicmodel {

constexpr double kPi = 3.141592653589793;
constexpr float kSixty = 60.0f;  // minutes per degree, minutes per hour
constexpr float kHalfTurnDegrees = 180.0f;
constexpr double kRadiansPerHour = 0.261799;
constexpr float kRisingStart = 1.5707964f;  // six hours of hour angle
constexpr float kSettingFactor = 3.0f;      // rising start to setting start
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMeanMotion = 0.017202;  // radians per day
constexpr double kMeanAnomalyOffset = 0.0574039;
constexpr double kCentre1 = 0.0334405;  // equation of centre, first term
constexpr float kTwo = 2.0f;
constexpr double kCentre2 = 0.000349066;  // equation of centre, second term
constexpr double kPerihelion = 4.93289;   // true anomaly to true longitude
constexpr double kArcSecond = 4.84814e-06;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kCosObliquity = 0.91746;
constexpr double kSinObliquity = 0.39782;
constexpr double kDaysPerYear = 365.2425;
constexpr double kLocalTimeConstant = 1.73364;  // 6.622 hours in radians
constexpr float kHoursPerDay = 24.0f;
constexpr float kSecondsPerHour = 3600.0f;

}  // namespace classicmodel
