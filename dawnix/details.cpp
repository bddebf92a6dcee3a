#include "dawnix/details.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dawnix/config.h"
#include "dawnix/escbox.h"
#include "dawnix/suntimes.h"
#include "solar/sundetails.h"
#include "textwin/event.h"
#include "textwin/message.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

constexpr int kDetailsWidth = 46;
constexpr int kDetailsRows = 10;

constexpr char kDegree = static_cast<char>(0xF8);  // the degree sign of code page 437

// An event time as the main screen shows it.
std::string clock(int32_t seconds) { return std::string(showtime(seconds, true), 8); }

// "start - end", each time in its column as the main screen writes it
// (" 5:31:47 -  6:26:03", "19:33:33 - 20:27:46"); a missing end is blank.
std::string period(const SunPeriod& p) {
  if (p.start < 0 && p.end < 0) return "";
  return clock(p.start) + " - " + clock(p.end);
}

// No value gives five blanks, the width of the number without its degree sign.
std::string angle(const std::optional<double>& degrees) {
  if (!degrees) return "     ";
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f%c", *degrees, kDegree);
  return text;
}

// "-37 s", "+2 min 05 s", "0 s": the minutes only when there are some.
std::string change(const std::optional<int32_t>& seconds) {
  if (!seconds) return "";
  if (*seconds == 0) return "0 s";
  char text[32];
  char sign = *seconds < 0 ? '-' : '+';
  int32_t magnitude = std::abs(*seconds);
  if (magnitude < 60)
    std::snprintf(text, sizeof text, "%c%d s", sign, magnitude);
  else
    std::snprintf(text, sizeof text, "%c%d min %02d s", sign, magnitude / 60, magnitude % 60);
  return text;
}

std::string line(const char* label, const std::string& value) { return std::string(label) + value; }

}  // namespace

void detailsbox() {
  FieldPlace place = fieldplace();
  // By the method the main screen's times use.
  SunDetails d =
      sundetails(configmethod(config), place.date, place.latitude, place.longitude, place.zone);

  char altitude[16];
  std::snprintf(altitude, sizeof altitude, "%.1f%c", d.noonAltitude, kDegree);
  std::string noon = clock(d.noon) + "  sun " + altitude + " high";
  // A negative day length means there is none to show; the row then has its label alone.
  std::string length = d.dayLength >= 0 ? std::string(showtime(d.dayLength, false), 5) : "";
  const std::string rows[kDetailsRows] = {
      line(" Solar noon........: ", noon),
      line(" Golden hour, dawn.: ", period(d.goldenMorning)),
      line("              dusk.: ", period(d.goldenEvening)),
      line(" Blue hour, dawn...: ", period(d.blueMorning)),
      line("            dusk...: ", period(d.blueEvening)),
      line(" Sunrise azimuth...: ", angle(d.sunriseAzimuth)),
      line(" Sunset azimuth....: ", angle(d.sunsetAzimuth)),
      line(" Day length........: ", length),
      line(" Change from before: ", change(d.dayLengthChange)),
      "",
  };

  // Taken before the new box opens, so that closeonesc can make it current again.
  Window previous = windowStack.current;
  Window box = wnopen2(kDetailsWidth, kDetailsRows + 2, kFrameDouble, kPlaceChildCentred, 1,
                       " Sun Details ");
  attrset(colourScheme[kSchemeWindowFill] & kAttrBackground);
  clrwin();
  // A message starts at its first letter, so the blanks that align the
  // labels become its column.
  for (int row = 0; row < kDetailsRows; ++row) {
    // Columns count from 1: "dusk" after 14 blanks has indent 14 and goes to column 15.
    std::size_t indent = rows[row].find_first_not_of(' ');
    // The empty last row has no letter to start at, and npos must not be used as an offset.
    if (indent == std::string::npos) continue;
    wnmsg(rows[row].c_str() + indent, 1 + static_cast<int>(indent), row + 1, 0, MsgLeft,
          colourScheme[kSchemeWindowFill]);
  }
  closeonesc(box, previous, kDetailsRows + 2);
}
