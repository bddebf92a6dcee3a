#pragma once
// The checks of a command line read whole: that its options go together.

struct CommandLine;

// The sun's options read so far, for the checks of readcommandline: ends the
// run with a usage error when they do not go with the rest of the line.
void checksunrequest(const CommandLine& line, bool toGiven, bool everyGiven);
