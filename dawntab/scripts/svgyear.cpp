/*
 * Draws the year as one string of SVG elements, from the background down to the notes. The note
 * text is composed first, because its number of lines decides the height in the opening tag; the
 * bands, axes, marks and legend then append to the same string in turn, and the note lines come
 * last. Horizontal places come from a day's index in picture.days and vertical ones from clock
 * time, both in whole units. Names and free text pass through xmltext, while short labels and
 * numbers go through a bounded formatter.
 */
#include "dawntab/scripts/svgyear.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dawntab/scripts/scripttext.h"

namespace svglayout {
// Indexed by the SkyBand value, as kBandName is: a change of order there must be made in both
// tables.
const char* const kBandColour[kSkyBandCount] = {"#0b1a3a", "#23407a", "#4a6fb5", "#93b4e6",
                                                "#ffe7a0"};
}  // namespace svglayout

namespace {

using namespace svglayout;

constexpr int kHours = 24;
constexpr int kPlotHeight = kHours * kHourHeight;
// A leap year's plot ends at 70 + 366 * 2 = 802, so the legend begins clear of it.
constexpr int kLegendLeft = 830;
constexpr int kWidth = 1040;

const char* const kBandName[kSkyBandCount] = {"Night", "Astronomical twilight", "Nautical twilight",
                                              "Civil twilight", "Day"};
const char* const kSeasonName[kSeasonCount] = {"March equinox", "June solstice",
                                               "September equinox", "December solstice"};
const char* const kMonthName[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kMarkColour = "#c0392b";
constexpr const char* kClockColour = "#1e8449";

// Text for an XML document: the names' one encoding rule (scripttext), then
// the markup characters escaped. XML 1.0 has no U+FFFE and U+FFFF, which
// UTF-8 can write: those become '?' as well.
std::string xmltext(const std::string& text) {
  std::string out;
  // The encoding comes before the escaping, so the loop below can rely on well-formed UTF-8 and
  // look for whole sequences.
  std::string utf8 = scripttext(text);
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // U+FFFE and U+FFFF are the bytes EF BF BE and EF BF BF. One '?' replaces all three: i
        // moves past two here and past the third in the loop's own step.
        if (utf8.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < utf8.size() &&
            (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
          out += '?';
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string format(const char* pattern, auto... values) {
  // A result of 512 bytes or more is cut short by snprintf, so text of unknown length, such as a
  // place name or a note line, is joined on outside this function.
  char text[512];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

std::string daytext(const PictureDay& day) {
  return format("%d %s", day.date.day, kMonthName[day.date.month - 1]);
}

std::string offsettext(int minutes) {
  // The sign is written apart from the digits, since -30 / 60 is 0 and would lose it: -30 gives
  // UTC-00:30 and 330 gives UTC+05:30.
  int a = std::abs(minutes);
  return format("UTC%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
}

int dayx(int day) { return kPlotLeft + day * kDayWidth; }
// SVG's y grows downwards, so the hours are taken from the plot's bottom edge at 570: hour 0 lies
// at 570, hour 6 at 450 and hour 24 at 90.
int houry(double hours) { return kPlotTop + kPlotHeight - static_cast<int>(hours * kHourHeight); }

void bands(std::string& out, const YearPicture& picture) {
  // Without crispEdges a renderer may smooth the edges of the rectangles and blend the colours of
  // neighbouring days.
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (size_t i = 0; i < picture.days.size(); ++i) {
    for (const BandSpan& span : picture.days[i].spans) {
      // Clock seconds to units: 180 s a unit; the top edge of a span is its end.
      int top = kPlotTop + kPlotHeight - span.end * kHourHeight / 3600;
      // Both edges round by the same division, so a span that starts where another ends shares its
      // y, with no gap or overlap. For 06:00, 21600 * 20 / 3600 = 120, which gives y 450.
      int bottom = kPlotTop + kPlotHeight - span.start * kHourHeight / 3600;
      // A span inside one 180-second unit has no height left: 10:00:00 to 10:02:00 gives 200 for
      // both edges, and nothing is drawn.
      if (bottom <= top) continue;
      out += format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
                    dayx(static_cast<int>(i)), top, kDayWidth, bottom - top,
                    kBandColour[static_cast<int>(span.band)]);
    }
  }
  out += "</g>\n";
}

void axes(std::string& out, const YearPicture& picture) {
  int plotWidth = static_cast<int>(picture.days.size()) * kDayWidth;
  // The frame lies one unit outside the plot on each side, so its stroke does not cover the
  // outermost days and hours.
  out +=
      format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"#333\"/>\n",
             kPlotLeft - 1, kPlotTop - 1, plotWidth + 2, kPlotHeight + 2);
  // The end is included, so the side is labelled from 00:00 at the bottom to 24:00 at the top.
  for (int h = 0; h <= kHours; h += 3) {
    int y = houry(h);
    out += format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#333\"/>\n",
                  kPlotLeft - 7, y, kPlotLeft - 2, y);
    out += format("<text x=\"%d\" y=\"%d\" text-anchor=\"end\" font-size=\"12\">%02d:00</text>\n",
                  kPlotLeft - 10, y + 4, h);
  }
  out += format(
      "<text x=\"16\" y=\"%d\" font-size=\"12\" transform=\"rotate(-90 16 %d)\" "
      "text-anchor=\"middle\">"
      "Local clock time</text>\n",
      kPlotTop + kPlotHeight / 2, kPlotTop + kPlotHeight / 2);
  // One walk through the days finds all the months, which needs picture.days in calendar order
  // from January. January takes indexes 0 to 30, so its name is centred at (70 + 132) / 2 = 101
  // and February starts at index 31.
  int monthStart = 0;
  for (int m = 1; m <= 12; ++m) {
    int next = monthStart;
    while (next < static_cast<int>(picture.days.size()) &&
           picture.days[static_cast<size_t>(next)].date.month == m)
      ++next;
    int x = dayx(monthStart);
    out += format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#333\"/>\n", x,
                  kPlotTop + kPlotHeight + 1, x, kPlotTop + kPlotHeight + 6);
    out +=
        format("<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"12\">%s</text>\n",
               (dayx(monthStart) + dayx(next)) / 2, kPlotTop + kPlotHeight + 18, kMonthName[m - 1]);
    monthStart = next;
  }
}

void marks(std::string& out, const YearPicture& picture) {
  for (const SeasonMark& mark : picture.seasons) {
    // Half a day's width puts the tip over the middle of the day's column: day index 79 gives 70 +
    // 158 + 1 = 229.
    int x = dayx(mark.day) + kDayWidth / 2;
    // The path starts at the tip, three units above the plot, and widens upwards, so the triangle
    // points down at its day.
    out += format("<path d=\"M%d %dl-5 -8h10z\" fill=\"%s\"/>\n", x, kPlotTop - 3, kMarkColour);
    out += format(
        "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"11\" fill=\"%s\">%s</text>\n",
        x, kPlotTop - 15, kMarkColour, kSeasonName[static_cast<int>(mark.season)]);
  }
  for (const ClockChange& change : picture.clockChanges) {
    int x = dayx(change.day) + kDayWidth / 2;
    // The tip points up from below the month names, whose baseline is at 18. The label's baseline
    // is then at 42, which leaves room before the notes at 66.
    int y = kPlotTop + kPlotHeight + 22;
    // The size of the step is shown, not the new offset: from 60 to 120 minutes reads +1:00, and
    // back again -1:00.
    int step = change.toMinutes - change.fromMinutes;
    out += format("<path d=\"M%d %dl-5 8h10z\" fill=\"%s\"/>\n", x, y, kClockColour);
    out += format(
        "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"11\" "
        "fill=\"%s\">%s%d:%02d</text>\n",
        x, y + 20, kClockColour, step < 0 ? "-" : "+", std::abs(step) / 60, std::abs(step) % 60);
  }
}

void legend(std::string& out) {
  int y = kPlotTop;
  // Counted down so that day stands at the top and night at the bottom, the reverse of the tables'
  // order.
  for (int b = kSkyBandCount - 1; b >= 0; --b) {
    out +=
        format("<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"%s\" stroke=\"#333\"/>\n",
               kLegendLeft, y, kBandColour[b]);
    out += format("<text x=\"%d\" y=\"%d\" font-size=\"12\">%s</text>\n", kLegendLeft + 22, y + 12,
                  kBandName[b]);
    y += 24;
  }
  y += 8;
  // This path starts at its lower tip and the one for the clock change at its upper tip, hence y +
  // 12 here and y + 4 there: both triangles fill the same height of their rows.
  out +=
      format("<path d=\"M%d %dl-5 -8h10z\" fill=\"%s\"/>\n", kLegendLeft + 8, y + 12, kMarkColour);
  out += format("<text x=\"%d\" y=\"%d\" font-size=\"12\">Equinox, solstice</text>\n",
                kLegendLeft + 22, y + 12);
  y += 24;
  out +=
      format("<path d=\"M%d %dl-5 8h10z\" fill=\"%s\"/>\n", kLegendLeft + 8, y + 4, kClockColour);
  out += format("<text x=\"%d\" y=\"%d\" font-size=\"12\">Clock change</text>\n", kLegendLeft + 22,
                y + 12);
}

// Returns the notes as lines that each end in a line feed, which svgyear counts for the height and
// splits on. The seasons and clock lines are present in any case; a kind of run without days adds
// none, so there are two to five lines.
std::string notes(const YearPicture& picture) {
  std::string text;
  auto day = [&](int i) { return daytext(picture.days[static_cast<size_t>(i)]); };
  std::string seasons;
  for (const SeasonMark& mark : picture.seasons) {
    if (!seasons.empty()) seasons += "; ";
    // Seconds are dropped, not rounded: 45059 gives 12:30.
    seasons += format("%s %s %02d:%02d", kSeasonName[static_cast<int>(mark.season)],
                      day(mark.day).c_str(), mark.clockSeconds / 3600, mark.clockSeconds / 60 % 60);
  }
  std::string lines = seasons + "\n";
  std::string clocks;
  for (const ClockChange& change : picture.clockChanges) {
    if (!clocks.empty()) clocks += "; ";
    clocks += format("%s to %s", day(change.day).c_str(), offsettext(change.toMinutes).c_str());
  }
  lines +=
      (clocks.empty() ? std::string("No change of the clock") : "Clock changes: " + clocks) + "\n";
  // The position of each name is the numeric value of the run's kind, which the loop compares
  // below.
  const char* kRunName[] = {"Midnight sun (no sunset)", "Polar night (no sunrise)",
                            "No full night (twilight all night)"};
  for (int kind = 0; kind < 3; ++kind) {
    std::string runs;
    for (const NoEventRun& run : picture.noEvents) {
      if (static_cast<int>(run.kind) != kind) continue;
      if (!runs.empty()) runs += "; ";
      // A run of a single day is written as one date instead of a range from the day to itself.
      runs += run.firstDay == run.lastDay ? day(run.firstDay)
                                          : day(run.firstDay) + " to " + day(run.lastDay);
    }
    if (!runs.empty()) lines += std::string(kRunName[kind]) + ": " + runs + "\n";
  }
  return lines;
}

}  // namespace

std::string svgyear(const YearPicture& picture, const SvgYearTitle& title) {
  std::string noteLines = notes(picture);
  int noteCount = 0;
  for (char c : noteLines) noteCount += c == '\n';
  // The plot ends at 570, so the notes start at 636; two lines of them give a height of 636 + 36 +
  // 10 = 682.
  int notesTop = kPlotTop + kPlotHeight + 66;
  int height = notesTop + noteCount * 18 + 10;

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
      "font-family=\"DejaVu Sans, sans-serif\">\n",
      kWidth, height, kWidth, height);
  // The heading stays unescaped here, because xmltext is applied at each use; escaping it now as
  // well would turn '&' into "&amp;amp;".
  std::string heading =
      title.place + ", " + std::to_string(picture.year) + " (" + title.method + " method)";
  out += "<title>" + xmltext(heading) + "</title>\n";
  out += format("<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", kWidth, height);
  out += "<text x=\"" + std::to_string(kPlotLeft) +
         "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">Day, twilight " +
         "and night: " + xmltext(heading) + "</text>\n";
  // Daylight saving is named only for a zone that keeps it in this year.
  bool saving = std::any_of(picture.days.begin(), picture.days.end(),
                            [](const PictureDay& day) { return day.sky.daylight; });
  out += "<text x=\"" + std::to_string(kPlotLeft) + "\" y=\"50\" font-size=\"12\">" +
         xmltext(title.where) + "; hours of local clock time" +
         (saving ? ", daylight-saving time included" : "") + "</text>\n";
  bands(out, picture);
  axes(out, picture);
  marks(out, picture);
  legend(out);
  size_t start = 0;
  int y = notesTop;
  while (start < noteLines.size()) {
    // The search relies on the line feed that ends each note line. Without one, end would be npos,
    // end + 1 would wrap to 0 and the loop would start over without end.
    size_t end = noteLines.find('\n', start);
    out += format("<text x=\"%d\" y=\"%d\" font-size=\"12\">", kPlotLeft, y) +
           xmltext(noteLines.substr(start, end - start)) + "</text>\n";
    start = end + 1;
    y += 18;
  }
  out += "</svg>\n";
  return out;
}
