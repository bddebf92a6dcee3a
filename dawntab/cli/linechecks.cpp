/*
 * Refuses sun options that do not go together, once the whole command line has been read. The
 * checks run from top to bottom, so a line with several conflicts is reported by the first that
 * matches. Without an action, just the options that need one are looked for; with one, the place,
 * output form and dates are checked before the single options.
 */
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
    if (sun.toSeconds) refuse("--to: a time of day goes with --position");
    if (sun.stepSeconds) refuse("--step: goes with --position");
    return;
  }
  // kNone has returned above, so what falls through to the last branch is --wait.
  const char* name = sun.action == SunAction::kSvg        ? "--svg"
                     : sun.action == SunAction::kNext     ? "--next"
                     : sun.action == SunAction::kPosition ? "--position"
                                                          : "--wait";
  const bool position = sun.action == SunAction::kPosition;
  if (line.places.size() != 1) refuse(std::string(name) + ": give one place, with --city or --at");
  if (!line.driverFile.empty())
    refuse(std::string(name) + ": takes a place of --city or --at, not a driver file");
  // --position prints rows, so --csv and --json stay open to it; the other actions accept no
  // output form at all.
  if (position && line.form == OutputForm::kIcs) refuse("--position: does not go with --ics");
  if (!position && line.form != OutputForm::kChart)
    refuse(std::string(name) + ": does not go with --csv, --json or --ics");
  if (position && everyGiven) refuse("--position: does not go with --every");
  if (!position && (toGiven || everyGiven))
    refuse(std::string(name) + ": does not go with --to or --every");
  // --next and --position may start from a given --from; --svg and --wait are refused it here.
  if (sun.action != SunAction::kNext && !position && sun.fromGiven)
    refuse(std::string(name) + ": does not go with --from");
  if (!position && sun.toSeconds) refuse("--to: a time of day goes with --position");
  if (!position && sun.stepSeconds) refuse("--step: goes with --position");
  if (position && sun.now) refuse("--now: goes with --next or --wait");
  if (position && !line.angles.empty()) refuse("--angle: goes with --csv, --json or --ics");
  if (sun.action != SunAction::kSvg && sun.year) refuse("--year: goes with --svg");
  if (sun.action != SunAction::kWait && sun.offsetSeconds) refuse("--offset: goes with --wait");
  // --position with --now was refused above, so this leaves --now to --next and --wait.
  if (sun.action == SunAction::kSvg && sun.now) refuse("--now: goes with --next or --wait");
}
