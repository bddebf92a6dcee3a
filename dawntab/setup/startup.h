#pragma once
// The start of a run: the screen for the progress box, the banner, the
// command line, DAWNTAB.CFG and both databases. Returns only when all is
// loaded; otherwise the run ends with its message.

// With `banner` false the banner is left out, for the caller to write it
// once the command line has been checked (or never, for the script outputs).
void startup(int argc, char** argv, bool banner = true);
void writebanner();
