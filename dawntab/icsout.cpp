// --ics: an iCalendar file (RFC 5545) with one event for each sunrise and
// each sunset. Times are written in UTC, so the file needs no time-zone
// definitions; each event is a moment (DTEND equals DTSTART) that does not
// block the calendar. Lines end in CR LF and are folded at 75 bytes.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "dawntab/chartout.h"
#include "dawntab/scriptrows.h"
#include "dawntab/showntext.h"
#include "solar/product.h"

namespace {

// A TEXT value: backslash, semicolon and comma escaped, control bytes shown
// as '?' as in the chart (showntext.h).
std::string icstext(const std::string& value) {
  std::string text = value;
  showcontrols(text.data(), text.size());
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    out += c;
  }
  return out;
}

// A content line, folded: a line end and a blank after every 75 bytes.
void contentline(const std::string& line) {
  std::string out = line.substr(0, 75) + "\r\n";
  for (size_t at = 75; at < line.size(); at += 74) out += " " + line.substr(at, 74) + "\r\n";
  chartwritescript(out);
}

std::string utcstamp(int64_t epochSeconds) {
  int64_t days = epochSeconds / 86400 - (epochSeconds % 86400 < 0 ? 1 : 0);
  int64_t rest = epochSeconds - days * 86400;
  CivilDate d = civilfromdays(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return text;
}

// The stamp of every event: now, or SOURCE_DATE_EPOCH where it is set, so
// that a file can be made again byte for byte.
std::string creationstamp() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  if (fixed && *fixed) return utcstamp(std::strtoll(fixed, nullptr, 10));
  return utcstamp(static_cast<int64_t>(std::time(nullptr)));
}

class IcsWriter : public RowWriter {
 public:
  void begin() override {
    stamp_ = creationstamp();
    contentline("BEGIN:VCALENDAR");
    contentline("VERSION:2.0");
    contentline(std::string("PRODID:-//") + product::kMaker + "//dawntab " + product::kVersion +
                "//EN");
    contentline("CALSCALE:GREGORIAN");
    contentline("METHOD:PUBLISH");
  }
  void row(const ScriptRow& row) override {
    event(row, row.events[kSunrise], "sunrise", "Sunrise");
    event(row, row.events[kSunset], "sunset", "Sunset");
    for (size_t i = 0; i < row.angles.size(); ++i) {
      const std::string& deg = scriptangles()[i].text;
      event(row, row.angles[i].morning, ("angle" + deg + "-morning").c_str(),
            ("Sun rising through " + deg + " deg").c_str());
      event(row, row.angles[i].evening, ("angle" + deg + "-evening").c_str(),
            ("Sun setting through " + deg + " deg").c_str());
    }
  }
  void end() override { contentline("END:VCALENDAR"); }

 private:
  void event(const ScriptRow& row, int32_t seconds, const char* kind, const char* title) {
    if (seconds < 0) return;
    int64_t utc = daysfromcivil(row.date) * 86400 + seconds - row.zoneMinutes * 60;
    std::string at = utcstamp(utc);
    char place[64];
    std::snprintf(place, sizeof place, "%.4f;%.4f", latitudedegrees(row), longitudedegrees(row));
    char uidPlace[64];
    std::snprintf(uidPlace, sizeof uidPlace, "%+.4f%+.4f", latitudedegrees(row),
                  longitudedegrees(row));
    contentline("BEGIN:VEVENT");
    contentline("UID:" + at + "-" + kind + uidPlace + "@dawntab");
    contentline("DTSTAMP:" + stamp_);
    contentline("DTSTART:" + at);
    contentline("DTEND:" + at);
    contentline("SUMMARY:" + icstext(std::string(title) + " " + row.city));
    contentline("LOCATION:" + icstext(row.city));
    contentline(std::string("GEO:") + place);
    contentline("TRANSP:TRANSPARENT");
    contentline("END:VEVENT");
  }
  std::string stamp_;
};

}  // namespace

std::unique_ptr<RowWriter> makeicswriter() { return std::make_unique<IcsWriter>(); }
