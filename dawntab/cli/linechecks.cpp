#include "dawntab/cli/linechecks.h"

#include <string>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/cli/commandline.h"

void checksunrequest(const CommandLine& line, bool toGiven, bool everyGiven) {
  const SunRequest& sun = line.sun;
  auto refuse = [](const std::string& message) { argumenterror(message); };
  if (sun.action == SunAction::kNone) {
    if (sun.year) refuse("--year: goes with --svg");
    if (sun.offsetSeconds) refuse("--offset: goes with --wait");
    if (sun.now) refuse("--now: goes with --next or --wait");
    if (sun.fromSeconds) refuse("--from: a time of day goes with --next");
    return;
  }
  const char* name = sun.action == SunAction::kSvg    ? "--svg"
                     : sun.action == SunAction::kNext ? "--next"
                                                      : "--wait";
  if (line.places.size() != 1) refuse(std::string(name) + ": give one place, with --city or --at");
  if (!line.driverFile.empty())
    refuse(std::string(name) + ": takes a place of --city or --at, not a driver file");
  if (line.form != OutputForm::kChart)
    refuse(std::string(name) + ": does not go with --csv, --json or --ics");
  if (toGiven || everyGiven) refuse(std::string(name) + ": does not go with --to or --every");
  if (sun.action != SunAction::kNext && sun.fromGiven)
    refuse(std::string(name) + ": does not go with --from");
  if (sun.action != SunAction::kSvg && sun.year) refuse("--year: goes with --svg");
  if (sun.action != SunAction::kWait && sun.offsetSeconds) refuse("--offset: goes with --wait");
  if (sun.action == SunAction::kSvg && sun.now) refuse("--now: goes with --next or --wait");
}
