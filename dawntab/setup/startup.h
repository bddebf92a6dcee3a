#pragma once
// The start of a run: the screen for the progress box, the banner, the
// usage text of the old command line, DAWNTAB.CFG (or the --config file) and
// both databases. Returns only when all is loaded; otherwise the run ends
// with its message.

struct CommandLine;

// With `banner` false the banner is left out, for the caller to write it
// once the command line has been checked (or never, for the script outputs).
void startup(const CommandLine& line, bool banner = true);
void writebanner();
