#include "dawnix/sunnow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "dawnix/config.h"
#include "dawnix/escbox.h"
#include "dawnix/suntimes.h"
#include "solar/calendar.h"
#include "solar/nextevent.h"
#include "solar/place.h"
#include "solar/position.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

constexpr int kWidth = 46;
constexpr int kRows = 8;                           // the rows drawn, the last one blank
constexpr int kSearchDays = 370;                   // beyond the longest polar day or night
constexpr char kDegree = static_cast<char>(0xF8);  // the degree sign of code page 437

const char* const kEventLabel[kSunEventCount] = {
    "Sunrise", "Civil dawn", "Nautical dawn", "Astronomical dawn",
    "Sunset",  "Civil dusk", "Nautical dusk", "Astronomical dusk",
};

int64_t systemclock() {
  // DAWNIX_NOW shifts the clock once, at the first reading.
  static const int64_t shift = [] {
    const char* text = std::getenv("DAWNIX_NOW");
    if (!text || !*text) return int64_t{0};
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end != '\0') return int64_t{0};
    return static_cast<int64_t>(value) - static_cast<int64_t>(std::time(nullptr));
  }();
  return static_cast<int64_t>(std::time(nullptr)) + shift;
}

SunNowClock sunNowClock = systemclock;

// The clock time of `seconds` after midnight, hh:mm:ss.
std::string clocktext(int64_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

// What the window shows at one instant.
struct SunNow {
  DateParts date;     // the local date
  int64_t clock = 0;  // seconds after its midnight
  int16_t zone = 0;   // its offset, minutes east
  SunInSky sun{};
  std::optional<NextEvent> next;
};

// The main screen's place and clock rule at `now`.
SunNow sunnowat(int64_t now) {
  const Place place = fieldsplace();
  const SunMethod method = configmethod(config);
  SunComputation computation;
  auto source = [&](const DateParts& date) { return skyon(place, method, date, computation); };
  SunNow n;
  n.date = localdateof(source, now);
  n.zone = clockon(place, n.date).offsetMinutes;
  n.clock = now + n.zone * 60 - unixmidnight(n.date);
  n.sun = suninsky(place, static_cast<double>(now));
  n.next = nextsunevent(source, place.longitudeMinutes, now, kAllSunEvents, 0, kSearchDays);
  return n;
}

// A label of 16 characters and its value, blank-padded to the window's
// width so that a shorter value covers a longer one before it.
void drawrow(int row, const char* label, const std::string& value) {
  std::string text = std::string(label) + value;
  text.resize(kWidth - 3, ' ');
  wnmsg(text.c_str(), 2, row, 0, MsgLeft, colourScheme[kSchemeWindowFill]);
}

void drawsunnow(int64_t now) {
  const SunNow n = sunnowat(now);
  char text[64];
  int zone = n.zone < 0 ? -n.zone : n.zone;
  std::snprintf(text, sizeof text, " %c%02d:%02d", n.zone < 0 ? '-' : '+', zone / 60, zone % 60);
  drawrow(2, "Local time....: ",
          std::string(dateformat(n.date, 2), 10) + " " + clocktext(n.clock) + text);
  std::snprintf(text, sizeof text, "%7.2f%c", n.sun.altitude, kDegree);
  drawrow(3, "Altitude......: ", text);
  std::snprintf(text, sizeof text, "%7.2f%c  %s", n.sun.azimuth, kDegree,
                compasspoint(n.sun.azimuth));
  drawrow(4, "Azimuth.......: ", text);
  const double shadow = shadowlength(n.sun.altitude);
  std::string shadowText = "  the sun is down";
  if (shadow >= 0) {
    std::snprintf(text, sizeof text, shadow < 10000 ? "%7.2f m" : "%7.0f m", shadow);
    shadowText = text;
  }
  drawrow(5, "Shadow of 1 m.: ", shadowText);
  std::string next, left;
  if (n.next) {
    const int64_t local = n.next->instant + n.next->zoneMinutes * 60;
    next = std::string(kEventLabel[n.next->index]) + " at " +
           std::string(showtime(secondsintoday(local), true), 8);
    const int64_t wait = n.next->instant - now;
    left = wait >= 86400 ? std::to_string(wait / 86400) + " d " + clocktext(wait % 86400)
                         : clocktext(wait);
  }
  drawrow(6, "Next event....: ", next);
  drawrow(7, "Time left.....: ", left);
}

}  // namespace

void setsunnowclock(SunNowClock clock) { sunNowClock = clock ? clock : systemclock; }

void sunnowbox() {
  std::string name(config.cityName, sizeof config.cityName);
  name.erase(name.find_last_not_of(' ') + 1);  // the name's padding

  Window previous = windowStack.current;
  Window box = wnopen2(kWidth, kRows, kFrameDouble, kPlaceChildCentred, 1, " Sun Now ");
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();
  drawrow(1, "Place.........: ", name);
  int64_t shown = sunNowClock();
  drawsunnow(shown);
  wnmsg("Esc: Close", 1, kRows, 0, MsgCentre, colourScheme[kSchemeWindowTitle]);
  curset(kCursorHidden, kShapeKeep);
  // Woken for each key, and at least every quarter second to see the clock
  // turn: the window is drawn again only when the second has changed.
  for (;;) {
    lastkey = evgetwithin(250);
    if (lastkey == KeyEsc) break;
    const int64_t now = sunNowClock();
    if (now != shown) {
      shown = now;
      drawsunnow(now);
    }
  }
  curset(kCursorVisible, kShapeNormal);
  wnclose(box, previous);
  lastkey = 0;
}
