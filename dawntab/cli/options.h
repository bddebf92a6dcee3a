#pragma once
// The options this program takes beside the driver file name, in any place
// on the command line: --precise computes with the precise method. Each is
// taken out of argv, so the driver file name stays the first argument.

// Reads and removes the options from argv (NULL-terminated, argc entries);
// returns the new argc. Sets chartSettings.method for --precise.
int takeoptions(int argc, char** argv);
