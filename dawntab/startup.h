#pragma once
// The start of a run: the screen for the progress box, the banner, the
// command line, DAWNTAB.CFG and both databases. Returns only when all is
// loaded; otherwise the run ends with its message.

void startup(int argc, char** argv);
