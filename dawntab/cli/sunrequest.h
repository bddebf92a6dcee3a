#pragma once
// The year picture and the sun's next event on dawntab's command line:
// --svg [--year YYYY], --next [KIND], --wait KIND [--offset TIME], and the
// clock they start from (--from with a time of day, --now for tests).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dawntab/isodate.h"
#include "solar/sunevents.h"

enum class SunAction : uint8_t { kNone, kSvg, kNext, kWait, kPosition };

// An altitude of the sun's centre of the user's choice: --angle DEG, and the
// EVENT morning:DEG or evening:DEG of --next and --wait.
struct AngleRequest {
  double degrees = 0;  // -89.9..89.9
  std::string text;    // as typed, for the field names
};

// A local clock time of the place: a date and seconds after its midnight.
struct LocalClock {
  CivilDate date;
  int32_t seconds = 0;
};

struct SunRequest {
  SunAction action = SunAction::kNone;
  std::optional<int> year;               // --year
  SunEventMask kinds = kAllSunEvents;    // --next KIND, --wait KIND
  std::optional<int64_t> offsetSeconds;  // --offset
  std::optional<LocalClock> now;         // --now
  bool fromGiven = false;                // --from was given
  bool toGiven = false;                  // --to was given
  std::optional<int32_t> fromSeconds;    // its time of day, when it has one
  std::optional<int32_t> toSeconds;      // --to's time of day (--position)
  std::optional<int64_t> stepSeconds;    // --step (--position)
  // --next/--wait morning:DEG or evening:DEG in place of a named event.
  std::optional<AngleRequest> eventAngle;
  bool eventEvening = false;
};

// The years a picture can be drawn for.
constexpr int kFirstPictureYear = 1900;
constexpr int kLastPictureYear = 2100;

// The names of the events, as the script outputs write them, in SunEvents
// order; the index of `name`, or -1.
extern const char* const kSunEventName[kSunEventCount];
int suneventnamed(std::string_view name);

// The option values; nothing when the text is not one.
std::optional<int64_t> parseoffset(std::string_view text);         // -30m, 90s, +1h30m
std::optional<LocalClock> parselocalclock(std::string_view text);  // YYYY-MM-DDTHH:MM[:SS]
std::optional<int> parseyear(std::string_view text);               // 1900..2100
std::optional<AngleRequest> parseangle(std::string_view text);     // -89.9..89.9
// morning:DEG or evening:DEG; sets the request's eventAngle and side.
bool parseangleevent(std::string_view text, SunRequest& request);
