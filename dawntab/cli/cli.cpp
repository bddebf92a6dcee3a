/*
 * Turns the words of the command line into one CommandLine, or ends the run at the first thing it
 * cannot accept. readcommandline tries the old form first; if a word belongs to the new form, it
 * starts again with an empty line, looks for --help and --version, and hands what getopt_long
 * returns to readoption, which passes places, dates and sun options on to their own functions.
 * Single values are checked as they are read, combinations only after the last word. The work
 * relies on getopt's global variables (optarg, optind, optopt), so the order of the steps matters.
 */
#include "dawntab/cli/cli.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/cli/jobsoption.h"
#include "dawntab/cli/linechecks.h"
#include "dawntab/digits.h"
#include "dawntab/failure.h"
#include "dawntab/input/zonelookup.h"
#include "dawntab/showntext.h"
#include "platform/system.h"
#include "platform/writeall.h"
#include "solar/citydb.h"
#include "solar/product.h"

namespace {

// Rows a run may ask for: a bound on memory, far beyond any useful chart.
constexpr int64_t kRowLimit = 1000000;

// The codes start at 1000, above the character values, so that none can be mistaken for the ':',
// '?' or 'h' that getopt_long returns. A new option needs a code here, a row in kOptions, a case
// in readoption and its lines in helptext.
enum OptionCode {
  kCity = 1000,
  kAt,
  kZone,
  kFrom,
  kTo,
  kEvery,
  kCsv,
  kJson,
  kIcs,
  kJobs,
  kPrecise,
  kConfig,
  kHelp,
  kVersion,
  kSvg,
  kYear,
  kNext,
  kWait,
  kOffset,
  kNow,
  kPosition,
  kStep,
  kAngle,
  kElevation
};

// With a null flag pointer getopt_long returns the code of the row. The row of zeros ends the
// table; without it the search would run past the array. The argument of --next is optional, and
// getopt_long then recognises only --next=EVENT; sunoption looks for the separate word.
const option kOptions[] = {
    {"city", required_argument, nullptr, kCity},
    {"at", required_argument, nullptr, kAt},
    {"zone", required_argument, nullptr, kZone},
    {"from", required_argument, nullptr, kFrom},
    {"to", required_argument, nullptr, kTo},
    {"every", required_argument, nullptr, kEvery},
    {"csv", no_argument, nullptr, kCsv},
    {"json", no_argument, nullptr, kJson},
    {"ics", no_argument, nullptr, kIcs},
    {"jobs", required_argument, nullptr, kJobs},
    {"precise", no_argument, nullptr, kPrecise},
    {"config", required_argument, nullptr, kConfig},
    {"help", no_argument, nullptr, kHelp},
    {"svg", no_argument, nullptr, kSvg},
    {"year", required_argument, nullptr, kYear},
    {"next", optional_argument, nullptr, kNext},
    {"wait", required_argument, nullptr, kWait},
    {"offset", required_argument, nullptr, kOffset},
    {"now", required_argument, nullptr, kNow},
    {"version", no_argument, nullptr, kVersion},
    {"position", no_argument, nullptr, kPosition},
    {"step", required_argument, nullptr, kStep},
    {"angle", required_argument, nullptr, kAngle},
    {"elevation", required_argument, nullptr, kElevation},
    {nullptr, 0, nullptr, 0},
};

std::string quoted(std::string_view text) { return "'" + messagetext(text) + "'"; }

void writeout(const std::string& text) {
  // A failed write ends the run with status 1, so that help sent to a full disk does not count as
  // success.
  if (platform::writeall(STDOUT_FILENO, text.data(), text.size()) != 0) platform::exitProgram(1);
}

// --help and --version win over everything else on the line, as is usual.
void helpandversion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    // Words after "--" are operands, so a --help there asks for nothing.
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      writeout(helptext());
      platform::exitProgram(0);
    }
    if (word == "--version") {
      writeout(std::string("dawntab ") + product::kVersion + "\n");
      platform::exitProgram(0);
    }
  }
}

// A decimal number and nothing else.
bool decimal(std::string_view text, double& value) {
  // An empty text must be refused here: strtod would read nothing and leave `end` at the start,
  // which is also the end of an empty copy, so it would pass as 0.
  if (text.empty() || text.size() > 40) return false;
  // strtod needs a terminating NUL, and the latitude cut off before the comma has none.
  std::string copy(text);
  char* end = nullptr;
  // strtod reports overflow through errno but does not reset it, so a value left by an earlier
  // call would refuse a good number.
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  // `end` must reach the last character: "12x" stops at the x and is refused.
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  // This test also refuses leading blanks, which strtod skips, so "40, -105" is not accepted as a
  // pair while "40,-105" is.
  for (char c : copy)  // no hexadecimal, infinity or exponent forms
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
      return false;
  return true;
}

GivenPlace atplace(std::string_view text) {
  // The split is at the first comma; a second one stays in the longitude text, where decimal
  // refuses it.
  size_t comma = text.find(',');
  double latitude = 0, longitude = 0;
  if (comma == std::string_view::npos || !decimal(text.substr(0, comma), latitude) ||
      !decimal(text.substr(comma + 1), longitude))
    argumenterror("--at: " + quoted(text) + " is not LAT,LON in degrees (north and east positive)");
  if (latitude < -90 || latitude > 90)
    argumenterror("--at: latitude " + quoted(text.substr(0, comma)) + " is not within -90..90");
  // The ranges are checked before the conversion to minutes, so the largest value, 180 * 60 =
  // 10800, fits an int16_t.
  if (longitude < -180 || longitude > 180)
    argumenterror("--at: longitude " + quoted(text.substr(comma + 1)) + " is not within -180..180");
  GivenPlace place;
  place.fromDatabase = false;
  place.text = std::string(text);
  // Minutes are rounded to the nearest: 39.74 degrees are 2384.4 minutes, stored as 2384.
  place.latitude = static_cast<int16_t>(std::lround(latitude * 60));
  // The sign turns because these minutes count west as positive: -104.99 degrees are -6299.4
  // minutes, rounded to -6299 and stored as 6299.
  place.longitude = static_cast<int16_t>(-std::lround(longitude * 60));
  // The degrees stay unrounded and keep east positive, so the two longitudes of a place have
  // opposite signs.
  place.latitudeDegrees = latitude;
  place.longitudeDegrees = longitude;
  return place;
}

// `option` is the name shown in the message. The date can be dereferenced at the end because
// argumenterror does not return.
CivilDate isoargument(const char* option, std::string_view text) {
  std::optional<CivilDate> date = parseisodate(text);
  if (!date) argumenterror(std::string(option) + ": " + quoted(text) + " is not a date YYYY-MM-DD");
  return *date;
}

int everyargument(std::string_view text) {
  std::optional<int> n = digitsvalue(text, 1, 4);
  if (!n || *n < 1)
    argumenterror("--every: " + quoted(text) + " is not a whole number of days from 1 to 9999");
  return *n;
}

// A run has one action. The same option twice is accepted, but --svg followed by --next ends the
// run with a message naming --next. The message lists --position only when it is one of the two in
// conflict.
void setaction(CommandLine& line, SunAction action, const char* option) {
  if (line.sun.action != SunAction::kNone && line.sun.action != action)
    argumenterror(std::string(option) +
                  (action == SunAction::kPosition || line.sun.action == SunAction::kPosition
                       ? ": only one of --svg, --next, --wait and --position can be given"
                       : ": only one of --svg, --next and --wait can be given"));
  line.sun.action = action;
}

// The result is a mask with the bit of the one named event. A negative index means an unknown name
// and must not reach suneventbit.
SunEventMask eventargument(const char* option, std::string_view text) {
  int index = suneventnamed(text);
  if (index < 0)
    argumenterror(
        std::string(option) + ": " + quoted(text) +
        " is not an event: sunrise, sunset, civil_dawn, civil_dusk, nautical_dawn, nautical_dusk,"
        " astronomical_dawn or astronomical_dusk");
  return suneventbit(index);
}

// kChart also means that no form was chosen yet, so the first form is taken, the same one again
// changes nothing, and --csv after --json ends the run.
void setform(CommandLine& line, OutputForm form, const char* option) {
  if (line.form != OutputForm::kChart && line.form != form)
    argumenterror(std::string(option) + ": only one of --csv, --json and --ics can be given");
  line.form = form;
}

}  // namespace

// Limits and defaults are plain words in this text, even where the check uses constants as for
// --year, so a changed limit has to be changed here as well.
std::string helptext() {
  return "Usage: dawntab DRIVER_FILE [OPTION]...\n"
         "  or:  dawntab --city NAME... [--from DATE] [--to DATE] [--every N] [OPTION]...\n"
         "  or:  dawntab --at LAT,LON [--zone AREA/LOCATION]... [--from DATE] ... [OPTION]...\n"
         "Print sunrise, sunset and twilight times: a chart laid out by DAWNTAB.CFG,\n"
         "one line for each city and date of a driver file or of the command line.\n"
         "\n"
         "Places and dates, in place of a driver file:\n"
         "      --city NAME          a city of CITIES.DAT, in any letter case, or the\n"
         "                           beginning of one name (Denver); repeatable\n"
         "      --at LAT,LON         a place in degrees, north and east positive; repeatable\n"
         "      --zone AREA/LOCATION the time zone of the --at before it, with its\n"
         "                           daylight-saving rules (default: the nominal zone\n"
         "                           of the longitude)\n"
         "      --from DATE          the first date, YYYY-MM-DD (default: today)\n"
         "      --to DATE            the last date, YYYY-MM-DD (default: the first)\n"
         "      --every N            every Nth day from the first (default: 1)\n"
         "\n"
         "Output on standard output, for scripts (no pages or headings):\n"
         "      --csv                comma-separated values with a header row\n"
         "      --json               one JSON object per line\n"
         "      --ics                an iCalendar file of the sunrises and sunsets\n"
         "\n"
         "A picture of the year and the sun's next event, for one --city or --at:\n"
         "      --svg                an SVG picture of day, twilight and night over\n"
         "                           the year, in local clock time\n"
         "      --year YYYY          the year of the picture, 1900 to 2100 (default:\n"
         "                           this year)\n"
         "      --next [EVENT]       the next sun event, or the next EVENT, from now or\n"
         "                           from --from YYYY-MM-DD[THH:MM[:SS]]\n"
         "      --wait EVENT         sleep until the next EVENT, then exit 0\n"
         "      --offset TIME        wake that long before (-) or after the event:\n"
         "                           -30m, 90s, +1h30m\n"
         "      --now YYYY-MM-DDTHH:MM[:SS]  take this local clock time of the place\n"
         "                           as now (for testing)\n"
         "  EVENT is sunrise, sunset, civil_dawn, civil_dusk, nautical_dawn,\n"
         "  nautical_dusk, astronomical_dawn or astronomical_dusk.\n"
         "  EVENT may also be morning:DEG or evening:DEG, the sun's centre rising or\n"
         "  setting through DEG degrees (as --angle).\n"
         "\n"
         "The sun's position, for one --city or --at:\n"
         "      --position           a table of the sun's altitude, azimuth and the\n"
         "                           shadow of a 1 m stick (also --csv, --json), from\n"
         "                           --from to --to YYYY-MM-DDTHH:MM[:SS], local clock\n"
         "                           time (default: now)\n"
         "      --step TIME          the time between rows: 90s, 10m, 1h30m, 1s to 24h\n"
         "                           (default: 10m)\n"
         "\n"
         "Altitudes and heights:\n"
         "      --angle DEG          also the times the sun's centre passes DEG degrees\n"
         "                           (-89.9 to 89.9, geometric) in --csv, --json and\n"
         "                           --ics; repeatable\n"
         "      --elevation METRES   the eye's height above the land around, 0 to\n"
         "                           10000: sunrise earlier and sunset later by the\n"
         "                           dip of the horizon (default: 0)\n"
         "\n"
         "Running:\n"
         "      --config FILE        the chart set-up from FILE instead of DAWNTAB.CFG\n"
         "      --precise            compute with the precise method (default: classic,\n"
         "                           or a P in column 19 of the settings line)\n"
         "      --jobs N             make the chart lines on N threads, 1 to 64\n"
         "                           (default: one for each processor)\n"
         "\n"
         "  -h, --help               show this help and exit\n"
         "      --version            show the version and exit\n"
         "\n"
         "Dates and times of --csv, --json and --ics are ISO 8601, whatever DAWNTAB.CFG\n"
         "says; an event that does not occur is an empty cell or null.\n"
         "Exit status: 0 when the chart was written, 1 for an error of the files or\n"
         "the chart, 2 for a wrong argument.\n"
         "See dawntab(1) for the driver file, DAWNTAB.CFG and the chart's fields.\n";
}

namespace {

// Which of the date options the command line gave.
struct DatesGiven {
  // The dates in CommandLine do not tell a typed value from a default, so these flags record what
  // was typed. checkplacesanddates needs them to refuse dates beside a driver file and to fill in
  // the missing ones.
  bool from = false, to = false, every = false;
};

// --city, --at and --zone.
void placeoption(CommandLine& line, int code, std::string_view value) {
  switch (code) {
    case kCity:
      // The message spells out the 24 of kCityNameWidth and has to follow it.
      if (value.empty() || value.size() > kCityNameWidth)
        argumenterror("--city: " + quoted(value) + " is not a city name of up to 24 characters");
      line.places.push_back(GivenPlace{true, std::string(value), 0, 0, ""});
      break;
    case kAt: line.places.push_back(atplace(value)); break;
    default:  // kZone
      // A zone goes to the last place given, and only if that is an --at still without one. In
      // "--at A --at B --zone Z" B gets the zone and A keeps an empty zone name; another --zone
      // after it is refused.
      if (line.places.empty() || line.places.back().fromDatabase ||
          !line.places.back().zoneName.empty())
        argumenterror("--zone: " + quoted(value) + " must follow the --at it belongs to");
      if (!zoneknown(std::string(value)))
        argumenterror("--zone: " + quoted(value) + " is not a zone of the time-zone database");
      line.places.back().zoneName = std::string(value);
      break;
  }
}

// --from, --to and --every.
void dateoption(CommandLine& line, int code, std::string_view value, DatesGiven& given) {
  switch (code) {
    case kFrom:
      // A 'T' anywhere in the value selects the form with a time: 2024-06-01T12:30 is split into
      // its date, kept in line.from, and its time of day, kept in sun.fromSeconds. Without a 'T'
      // only line.from is set.
      if (value.find('T') != std::string_view::npos) {  // a date and a time of day, for --next
        std::optional<LocalClock> clock = parselocalclock(value);
        if (!clock)
          argumenterror("--from: " + quoted(value) +
                        " is not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]");
        line.from = clock->date;
        line.sun.fromSeconds = clock->seconds;
      } else {
        line.from = isoargument("--from", value);
      }
      given.from = true;
      break;
    case kTo:
      if (value.find('T') != std::string_view::npos) {  // a date and a time of day, for --position
        std::optional<LocalClock> clock = parselocalclock(value);
        if (!clock)
          argumenterror("--to: " + quoted(value) +
                        " is not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]");
        line.to = clock->date;
        line.sun.toSeconds = clock->seconds;
      } else {
        line.to = isoargument("--to", value);
      }
      given.to = true;
      break;
    default:  // kEvery
      line.every = everyargument(value);
      given.every = true;
      break;
  }
}

// --svg, --next, --wait, --year, --offset and --now.
void sunoption(CommandLine& line, int code, std::string_view value, int argc, char** argv) {
  switch (code) {
    case kSvg: setaction(line, SunAction::kSvg, "--svg"); break;
    // "--next=sunset" arrives in optarg, "--next sunset" does not. The following word is therefore
    // looked at here and taken only if it names an event; optind then moves past it, or the same
    // word would come back as the driver file. Any other word is left for the loop in
    // readcommandline.
    case kNext:
      setaction(line, SunAction::kNext, "--next");
      // The kind may follow as a word of its own: --next sunset.
      if (!optarg && optind < argc &&
          (suneventnamed(argv[optind]) >= 0 || parseangleevent(argv[optind], line.sun)))
        value = argv[optind++];
      // A plain --next leaves `kinds` untouched. The angle form, such as evening:-4, is tried
      // first; only a text it does not accept has to be one of the named events.
      if (!value.empty() && !parseangleevent(value, line.sun))
        line.sun.kinds = eventargument("--next", value);
      break;
    case kWait:
      setaction(line, SunAction::kWait, "--wait");
      if (!parseangleevent(value, line.sun)) line.sun.kinds = eventargument("--wait", value);
      break;
    case kPosition: setaction(line, SunAction::kPosition, "--position"); break;
    // The parser is shared with --offset, where a sign has a meaning, so a leading sign is refused
    // here, as is a step below one second. The test for an empty value has to come before value[0]
    // is read.
    case kStep:
      line.sun.stepSeconds = parseoffset(value);
      if (value.empty() || value[0] == '-' || value[0] == '+' || !line.sun.stepSeconds ||
          *line.sun.stepSeconds < 1)
        argumenterror("--step: " + quoted(value) +
                      " is not a time like 90s, 10m or 1h30m from 1s to 24h");
      break;
    case kYear:
      line.sun.year = parseyear(value);
      if (!line.sun.year)
        argumenterror("--year: " + quoted(value) + " is not a year from " +
                      std::to_string(kFirstPictureYear) + " to " +
                      std::to_string(kLastPictureYear));
      break;
    case kOffset:
      line.sun.offsetSeconds = parseoffset(value);
      if (!line.sun.offsetSeconds)
        argumenterror("--offset: " + quoted(value) +
                      " is not a time like -30m, 90s or +1h30m, at most 24h");
      break;
    default:  // kNow
      line.sun.now = parselocalclock(value);
      if (!line.sun.now)
        argumenterror("--now: " + quoted(value) + " is not a time YYYY-MM-DDTHH:MM[:SS]");
      break;
  }
}

// One option getopt_long returned, or one of the old form's.
void readoption(CommandLine& line, int code, std::string_view value, int argc, char** argv,
                DatesGiven& given) {
  // Only dateoption needs `given`, and only sunoption needs argc and argv, to look at the word
  // after --next.
  switch (code) {
    case kCity:
    case kAt:
    case kZone: placeoption(line, code, value); break;
    case kFrom:
    case kTo:
    case kEvery: dateoption(line, code, value, given); break;
    case kSvg:
    case kNext:
    case kWait:
    case kYear:
    case kOffset:
    case kNow:
    case kPosition:
    case kStep: sunoption(line, code, value, argc, argv); break;
    // Requests are appended, so several --angle options keep the order in which they were typed.
    case kAngle: {
      std::optional<AngleRequest> angle = parseangle(value);
      if (!angle)
        argumenterror("--angle: " + quoted(value) +
                      " is not an altitude in degrees from -89.9 to 89.9");
      line.angles.push_back(*angle);
      break;
    }
    // Because of decimal, a form like 1e3 is not a height; the limits 0 and 10000 themselves are
    // accepted.
    case kElevation: {
      double metres = 0;
      if (!decimal(value, metres) || metres < 0 || metres > 10000)
        argumenterror("--elevation: " + quoted(value) +
                      " is not a height in metres from 0 to 10000");
      line.elevationMetres = metres;
      break;
    }
    case kCsv: setform(line, OutputForm::kCsv, "--csv"); break;
    case kJson: setform(line, OutputForm::kJson, "--json"); break;
    case kIcs: setform(line, OutputForm::kIcs, "--ics"); break;
    case kJobs:
      // jobsvalue serves only as a check here; the line keeps the text as typed.
      if (!jobsvalue(value))
        argumenterror("--jobs: " + quoted(value) + " is not a number of threads from 1 to 64");
      line.jobs = std::string(value);
      break;
    case kPrecise: line.method = SunMethod::kPrecise; break;
    case kConfig:
      // startup reads the file; an empty name names no file.
      if (value.empty()) argumenterror("--config: '' is not a file name");
      line.configFile = std::string(value);
      break;
    // This code means a missing argument, as with a --city that ends the line. optind has already
    // passed the option, so the word before it is the one to name.
    case ':': argumenterror("option " + quoted(argv[optind - 1]) + " requires an argument");
    default: {
      std::string word = argv[optind - 1];
      if (optopt != 0 && word.size() > 1 && word[1] != '-')
        word = std::string("-") + static_cast<char>(optopt);
      argumenterror("unrecognized option " + quoted(word));
    }
  }
}

// "?..." asks for the usage text, and so do the usual -h and --help.
bool wantsusage(std::string_view word) {
  return word.starts_with('?') || word == "-h" || word == "--help";
}

// The old form's options as words: "--precise", "--config" (its file the
// next word) and "--config=FILE"; 0 for any other word.
int oldformoption(std::string_view word) {
  if (word == "--precise") return kPrecise;
  // The '=' is part of the comparison, so a longer word such as --configure is not taken for
  // --config.
  if (word == "--config" || word.starts_with("--config=")) return kConfig;
  return 0;
}

// The old command line: a driver file name and two options, --precise and
// --config FILE (or --config=FILE), in any place; other words are ignored.
// Nothing when a word looks like an option of the new form (--help, -h or
// any other "--" word): the whole line is then read as options.
std::optional<CommandLine> readoldform(int argc, char** argv) {
  // This first pass only decides the form and stores nothing. One --csv anywhere makes the whole
  // line the new form, while a word like -x counts as an ordinary word of the old form.
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (oldformoption(word) != 0) {
      // The word after --config is its file whatever it looks like, so it must not be tested as an
      // option.
      if (word == "--config") ++i;
      continue;
    }
    if (word.starts_with("--") || word == "-h") return std::nullopt;
  }
  CommandLine line;
  // readoption asks for these flags, but only --precise and --config reach it from here, so they
  // stay unset.
  DatesGiven none;
  // Every --precise is taken out first, then each --config with its file;
  // the first word left is the driver file.
  std::vector<std::string_view> words;
  // The order matters for "--config --precise X.CFG A.DRV": once --precise is taken out, X.CFG
  // follows --config and A.DRV is the driver file. In a single pass --config would take --precise
  // as its file.
  for (int i = 1; i < argc; ++i) {
    if (oldformoption(argv[i]) == kPrecise)
      readoption(line, kPrecise, "", argc, argv, none);
    else
      words.emplace_back(argv[i]);
  }
  std::vector<std::string_view> kept;
  for (size_t i = 0; i < words.size(); ++i) {
    if (oldformoption(words[i]) != kConfig) {
      kept.push_back(words[i]);
    } else if (words[i] != "--config") {
      // "--config=" with nothing behind it passes an empty text, which readoption refuses.
      readoption(line, kConfig, words[i].substr(words[i].find('=') + 1), argc, argv, none);
    } else if (i + 1 < words.size()) {
      // Moving i over the file name keeps it out of `kept`, where it could become the driver file.
      // With several --config options the last file stands.
      readoption(line, kConfig, words[++i], argc, argv, none);
    } else {  // no file: no driver file either
      line.usage = true;
      return line;
    }
  }
  // Only the first word left counts: "A.DRV extra --precise" gives the driver file A.DRV with the
  // precise method.
  if (kept.empty() || wantsusage(kept[0]))
    line.usage = true;
  else
    line.driverFile = std::string(kept[0]);
  return line;
}

// The driver file or the places, and the dates they go with.
void checkplacesanddates(CommandLine& line, const DatesGiven& given) {
  // Exactly one of the two sources must be present. After these two checks an empty list of places
  // means that there is a driver file, which the check of the date options relies on.
  if (!line.driverFile.empty() && !line.places.empty())
    argumenterror(quoted(line.driverFile) +
                  ": a driver file and --city or --at do not go together");
  if (line.driverFile.empty() && line.places.empty())
    argumenterror("no driver file, --city or --at given (see dawntab --help)");
  if (line.places.empty() && (given.from || given.to || given.every))
    argumenterror(std::string(given.from ? "--from"
                              : given.to ? "--to"
                                         : "--every") +
                  ": dates go with --city or --at; a driver file has its own");
  // A lone --to therefore counts from today and is refused if it lies before today.
  if (!given.from) {
    DateParts today = datetoday();
    line.from = CivilDate{yearof(today), today.month, today.day};
  }
  // This has to follow the default of --from, so that a line without any dates asks for the single
  // day of today.
  if (!given.to) line.to = line.from;
  // Equal dates pass and give one row. The check also keeps the difference below from being
  // negative.
  if (daysfromcivil(line.to) < daysfromcivil(line.from))
    argumenterror("--to: " + isodate(line.to) + " is before the first date " + isodate(line.from));
  // The first date counts too, hence the + 1: from the 1st to the 10th with --every 3 it is 9 / 3
  // + 1 = 4 rows, for the 1st, 4th, 7th and 10th. The divisor is at least 1, since everyargument
  // refuses 0.
  int64_t perPlace = (daysfromcivil(line.to) - daysfromcivil(line.from)) / line.every + 1;
  // The limit is for all places together: two places with 600000 dates each are refused, though
  // either alone would pass. For a driver file the number of places is 0, so the product is 0.
  if (perPlace * static_cast<int64_t>(line.places.size()) > kRowLimit)
    argumenterror("--to: more than " + std::to_string(kRowLimit) + " lines asked for");
}

}  // namespace

CommandLine readcommandline(int argc, char** argv) {
  const char* programWord = argc > 0 ? argv[0] : "";
  // A line of the old form returns here, before the checks across options and without default
  // dates.
  if (std::optional<CommandLine> old = readoldform(argc, argv)) {
    old->programWord = programWord;
    return *old;
  }
  CommandLine line;
  line.programWord = programWord;
  // This comes before getopt_long, so the help is shown even when an earlier word on the line is
  // wrong.
  helpandversion(argc, argv);

  DatesGiven given;
  // getopt_long must stay silent, since argumenterror writes the one line of the error.
  opterr = 0;
  // Reading starts at the word after the program's name.
  optind = 1;
  int code;
  // Options and the driver file may stand in any order, as usual; the
  // leading ':' reports a missing argument apart from an unknown option.
  while ((code = getopt_long(argc, argv, ":h", kOptions, nullptr)) != -1)
    readoption(line, code, optarg ? optarg : "", argc, argv, given);
  // getopt_long has moved the words that are not options behind the others, so the words from
  // optind on are operands: the first is the driver file, a second ends the run.
  for (int i = optind; i < argc; ++i) {
    if (!line.driverFile.empty())
      argumenterror(quoted(argv[i]) + ": only one driver file can be given");
    line.driverFile = argv[i];
  }
  line.sun.fromGiven = given.from;
  line.sun.toGiven = given.to;
  // Without an output option the form is still kChart, which --angle cannot go with. The check
  // waits for the end of the loop because "--angle -4 --csv" is as good as "--csv --angle -4".
  if (!line.angles.empty() && line.form == OutputForm::kChart)
    argumenterror("--angle: goes with --csv, --json or --ics");
  // This goes first because checkplacesanddates fills in missing dates; here the line still holds
  // only what was typed.
  checksunrequest(line, given.to, given.every);
  checkplacesanddates(line, given);
  return line;
}
