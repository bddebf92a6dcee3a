#pragma once
// dawntab --svg, --next and --wait: the picture of a year, the next sun
// event, and a sleep until it.
//
// --wait sleeps in one wait on the real-time clock (a timer of absolute
// time that the kernel also wakes when the clock is set, and after a
// suspend), with SIGINT and SIGTERM taken through a descriptor in the same
// wait; every wake reads the clock again, and the wait ends only once the
// moment has come. --now shifts the program's clock by a constant: the
// moment is then reached after the same real seconds as it would be from
// that time.

#include "dawntab/cli/cli.h"

// Runs line.sun.action (not kNone) and returns the exit status.
int runsunrequest(const CommandLine& line);
