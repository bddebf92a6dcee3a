// --ics: an iCalendar file (RFC 5545) with one event for each sunrise and
// each sunset. Times are written in UTC, so the file needs no time-zone
// definitions; each event is a moment: a DTSTART without DTEND or DURATION,
// which the RFC (3.6.1) makes an event of that instant alone, that does not
// block the calendar. Lines end in CR LF and are folded at 75 bytes between
// characters; names are UTF-8 by the outputs' one rule (scripttext.h).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "dawntab/chart/chartout.h"
#include "dawntab/scripts/scriptrows.h"
#include "dawntab/scripts/sourcedate.h"
#include "solar/product.h"

namespace {

// A TEXT value (RFC 5545 3.3.11): backslash, semicolon and comma escaped.
// The names hold no line ends or other controls (scripttext.h).
std::string icstext(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    out += c;
  }
  return out;
}

// A name in a UID: bytes other than letters, digits and "-._~" written as
// %XX, so that two names give two UIDs and the UID stays plain ASCII.
std::string uidtext(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

bool continuationbyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A content line, folded: at most 75 bytes a line, a line end and a blank
// before each piece after the first, never inside a UTF-8 character.
void contentline(const std::string& line) {
  std::string out;
  size_t at = 0;
  size_t room = 75;
  while (line.size() - at > room) {
    size_t end = at + room;
    while (end > at && continuationbyte(line[end])) --end;
    if (end == at) end = at + room;  // no character starts there: not UTF-8, cut anywhere
    out += line.substr(at, end - at) + "\r\n ";
    at = end;
    room = 74;
  }
  chartwritescript(out + line.substr(at) + "\r\n");
}

// "YYYYMMDDTHHMMSSZ"; nothing when the date lies outside the years written.
std::optional<std::string> utcstamp(int64_t epochSeconds) {
  int64_t days = floordays(epochSeconds);
  int64_t rest = epochSeconds - days * 86400;
  CivilDate d = civilfromdays(days);
  if (d.year < kFirstWrittenYear || d.year > kLastWrittenYear) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return text;
}

// The stamp of every event: now, or SOURCE_DATE_EPOCH where it is set, so
// that a file can be made again byte for byte.
std::string creationstamp() {
  constexpr const char* kLastStamp = "99991231T235959Z";
  if (std::optional<int64_t> fixed = sourcedateepoch())
    return utcstamp(*fixed).value_or(kLastStamp);
  return utcstamp(static_cast<int64_t>(std::time(nullptr))).value_or(kLastStamp);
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
  // An event past the years written is left out, as one that does not occur.
  void event(const ScriptRow& row, int32_t seconds, const char* kind, const char* title) {
    std::optional<int64_t> instant = rowinstant(row, seconds);
    if (!instant) return;
    std::optional<std::string> at = utcstamp(*instant);
    if (!at) return;
    char place[64];
    std::snprintf(place, sizeof place, "%.4f;%.4f", latitudedegrees(row), longitudedegrees(row));
    // The instant, the event, the spot and the name: two places at one spot
    // (or one name at two) give two UIDs.
    char uidPlace[64];
    std::snprintf(uidPlace, sizeof uidPlace, "%+.4f%+.4f", latitudedegrees(row),
                  longitudedegrees(row));
    contentline("BEGIN:VEVENT");
    contentline("UID:" + *at + "-" + kind + uidPlace + "-" + uidtext(row.city) + "@dawntab");
    contentline("DTSTAMP:" + stamp_);
    contentline("DTSTART:" + *at);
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
