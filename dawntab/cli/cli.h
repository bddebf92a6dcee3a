#pragma once
// dawntab's command line beyond the driver file: places and dates given
// directly (--city, --at with --zone, --from, --to, --every), the output
// forms for scripts (--csv, --json, --ics), --help and --version. Options
// follow the usual conventions (getopt_long: "--opt value" or "--opt=value",
// "--" ends them). Without any option the command line is read as it always
// was: the driver file alone, and a usage text for nothing or "?".

#include <string>

#include "dawntab/cli/commandline.h"

// Reads the command line. --help and --version write to standard output and
// end the run with exit status 0; a wrong argument ends it with one line on
// standard error naming the argument, and exit status 2.
CommandLine readcommandline(int argc, char** argv);

// The help text of --help.
std::string helptext();
