#include "dawntab/sky/sunwatch.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "dawntab/failure.h"
#include "dawntab/input/givenplaces.h"
#include "dawntab/scripts/svgyear.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "dawntab/sky/placedays.h"
#include "dawntab/sky/positiontable.h"
#include "platform/system.h"
#include "platform/writeall.h"
#include "solar/nextevent.h"
#include "solar/sunangles.h"

namespace {

// Days looked at for the next event: beyond the longest polar day.
constexpr int kSearchDays = 370;

int64_t realnow() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

void writestdout(const std::string& text) {
  if (platform::writeall(STDOUT_FILENO, text.data(), text.size()) != 0)
    endrun("dawntab: standard output cannot be written\n");
}

std::string methodname() {
  return chartSettings.method == SunMethod::kPrecise ? "precise" : "classic";
}

std::string degrees(int minutes, char positive, char negative) {
  char text[32];
  int a = minutes < 0 ? -minutes : minutes;
  std::snprintf(text, sizeof text, "%d deg %02d' %c", a / 60, a % 60,
                minutes < 0 ? negative : positive);
  return text;
}

std::string placename(const CommandLine& line) {
  return messagetext(givenplacename(line.places.front()));
}

// The event as the command line named it.
std::string eventname(const CommandLine& line, int index) {
  if (line.sun.eventAngle)
    return (line.sun.eventEvening ? "evening:" : "morning:") + line.sun.eventAngle->text;
  return kSunEventName[index];
}

// An event's local time as the outputs write it; an event past the last
// year written counts as none, with a message of its own.
std::string localtext(const CommandLine& line, const NextEvent& next) {
  std::optional<std::string> text = isolocalinstant(next.instant, next.zoneMinutes);
  if (!text)
    endrun("dawntab: no " + eventname(line, next.index) + " at " + placename(line) +
           " before the year " + std::to_string(kLastWrittenYear + 1) + "\n");
  return *text;
}

int drawyear(const CommandLine& line, PlaceDays& days) {
  int year = line.sun.year ? *line.sun.year : yearof(datetoday());
  DateParts first{static_cast<int8_t>(year / 100), static_cast<int8_t>(year % 100), 1, 1};
  days.day(first);  // the place's coordinates and zone
  YearPicture picture = yearpicture(year, days.latitude(), days.longitude(), days.source());
  SvgYearTitle title;
  const GivenPlace& place = line.places.front();
  title.place = givenplacename(place);
  std::string zone = days.zonename();
  if (!place.fromDatabase && place.zoneName.empty())
    zone = "nominal zone UTC" + isooffset(picture.days.front().sky.zoneMinutes);
  title.where = degrees(days.latitude(), 'N', 'S') + " " + degrees(-days.longitude(), 'E', 'W') +
                ", zone " + zone;
  title.method = methodname();
  writestdout(svgyear(picture, title));
  return 0;
}

// The days with the crossings of morning:DEG or evening:DEG in the places of
// sunrise and sunset, so that the search takes them as it takes those.
DaySkySource anglesource(PlaceDays& days, const AngleRequest& angle) {
  return [&days, angle](const DateParts& date) {
    DaySky sky = days.day(date);
    AngleEvents e = sunangleevents(chartSettings.method, date, days.latitude(), days.longitude(),
                                   sky.zoneMinutes, {angle.degrees})
                        .front();
    for (int i = 0; i < kSunEventCount; ++i) sky.events[i] = kNoEvent;
    sky.events[kSunrise] = e.morning;
    sky.events[kSunset] = e.evening;
    return sky;
  };
}

// The one rule of "now" for --next and --wait: an event (plus the offset)
// at the second `from` itself is due, not the next day's.
std::optional<NextEvent> findnext(const CommandLine& line, PlaceDays& days, int64_t from,
                                  int64_t offset) {
  const SunRequest& sun = line.sun;
  if (sun.eventAngle)
    return nextsunevent(anglesource(days, *sun.eventAngle), days.longitude(), from,
                        suneventbit(sun.eventEvening ? kSunset : kSunrise), offset, kSearchDays);
  return nextsunevent(days.source(), days.longitude(), from, sun.kinds, offset, kSearchDays);
}

[[noreturn]] void noevent(const CommandLine& line, SunEventMask kinds) {
  std::string what = "sun event";
  for (int i = 0; i < kSunEventCount; ++i)
    if (kinds == suneventbit(i)) what = kSunEventName[i];
  if (line.sun.eventAngle) what = eventname(line, 0);
  endrun("dawntab: no " + what + " at " + placename(line) + " within " +
         std::to_string(kSearchDays) + " days\n");
}

int shownext(const CommandLine& line, PlaceDays& days, int64_t now) {
  int64_t from = now;
  if (line.sun.fromGiven)
    from = days.instantof(LocalClock{line.from, line.sun.fromSeconds.value_or(0)});
  std::optional<NextEvent> next = findnext(line, days, from, 0);
  if (!next) noevent(line, line.sun.kinds);
  writestdout(eventname(line, next->index) + " " + localtext(line, *next) + "\n");
  return 0;
}

// Sleeps until the program's clock reaches `target` (seconds since 1970,
// shifted by `shift` from the real clock); 0, or the status of a signal.
int sleepuntil(int64_t target, int64_t shift) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  int signalDescriptor = signalfd(-1, &signals, SFD_CLOEXEC);
  int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
  if (signalDescriptor < 0 || timer < 0) endrun("dawntab: cannot set a timer\n");
  for (;;) {
    if (realnow() + shift >= target) return 0;
    // A timer of absolute real time, cancelled when the clock is set, so
    // that the wake comes at the moment by the clock as it is then.
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(target - shift);
    if (timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0)
      endrun("dawntab: cannot set a timer\n");
    pollfd waits[2] = {{timer, POLLIN, 0}, {signalDescriptor, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      endrun("dawntab: cannot wait\n");
    }
    if (waits[1].revents & POLLIN) {
      signalfd_siginfo info{};
      if (read(signalDescriptor, &info, sizeof info) == sizeof info)
        return 128 + static_cast<int>(info.ssi_signo);
    }
    if (waits[0].revents & POLLIN) {
      uint64_t expirations;
      (void)!read(timer, &expirations, sizeof expirations);  // ECANCELED when the clock was set
    }
  }
}

int waitfor(const CommandLine& line, PlaceDays& days, int64_t now, int64_t shift) {
  int64_t offset = line.sun.offsetSeconds.value_or(0);
  std::optional<NextEvent> next = findnext(line, days, now, offset);
  if (!next) noevent(line, line.sun.kinds);
  std::string when = localtext(line, *next);
  if (next->missingOnFirstDay) {
    CivilDate today = civilof(next->firstDay);
    consolewrite("dawntab: no " + eventname(line, next->index) + " at " + placename(line) + " on " +
                 isodate(today) + "; waiting for the next, " + when + "\n");
  }
  int status = sleepuntil(next->instant + offset, shift);
  return status;
}

}  // namespace

int runsunrequest(const CommandLine& line) {
  PlaceDays days(line);
  days.day(dateparts(line.from));  // the place's coordinates, from its first block of days
  int64_t real = realnow();
  int64_t now = line.sun.now ? days.instantof(*line.sun.now) : real;
  switch (line.sun.action) {
    case SunAction::kSvg: return drawyear(line, days);
    case SunAction::kNext: return shownext(line, days, now);
    case SunAction::kWait: return waitfor(line, days, now, now - real);
    case SunAction::kPosition: return writepositions(line, days, real);
    case SunAction::kNone: break;
  }
  return 1;
}
