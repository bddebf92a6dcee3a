#pragma once
// The program's settings record and its file DAWNIX.CFG.
//
// ConfigBlock is both the settings in memory and, byte for byte, the 100-byte
// content of DAWNIX.CFG: no header, no version, no checksum.

#include <cstdint>
#include <string>

#include "solar/method.h"

struct ConfigBlock {
  char cityName[24];        // name part of the city in use, as in CITIES.DAT
  char zoneCode[3];         // code of the time zone in use
  char videoMode;           // 'F' fast, 'D' direct, 'B' BIOS
  char resetMode;           // 'Y' set the video mode at start and exit, 'N' not
  char cursorSize;          // 'S' standard, 'B' big
  char clearScreen;         // 'Y' paint the screen at start, clear it at exit
  char timeMode;            // '2' 12-hour, '4' 24-hour clock
  char timeSeparator;       // between hours and minutes
  char dateMode;            // 'M', 'D' or 'Y'
  char dateSeparator;       // between the date fields
  std::uint8_t leftColumn;  // screen column of the main window's left edge
  char colourScheme;        // 'C' cyan, 'W' white, 'B' blue
  char reserved[63];        // carried through as read, but for its first byte:
                            // the method (see configmethod)
};
static_assert(sizeof(ConfigBlock) == 100, "DAWNIX.CFG holds exactly 100 bytes");

constexpr int kConfigSize = 100;
constexpr const char kConfigFileName[] = "DAWNIX.CFG";

// The method of computation is the first reserved byte, offset 37: 'P' is
// the precise method; 0, and any other value, the classic one.
constexpr int kMethodByte = 0;  // index into reserved
SunMethod configmethod(const ConfigBlock& block);
// Stores the method: 'P' for the precise one; for the classic one a byte
// that already means classic is kept as it is, a 'P' becomes 0.
void setconfigmethod(ConfigBlock& block, SunMethod method);

// The built-in settings: Oklahoma City, CST, fast video, cyan scheme.
ConfigBlock defaultconfig();

// The settings in use for the whole run; the start-up reads the file into it
// at every pass.
extern ConfigBlock config;

// Reads up to 100 bytes of the file over the leading bytes of block; a
// missing or unreadable file leaves block as it is, and so does a link that
// writeconfig would not follow. Returns the number of bytes read (0 when
// the file does not open).
int readconfig(const std::string& path, ConfigBlock& block);

// Writes the 100 bytes of block to path without ever leaving a damaged or
// empty file behind: the bytes go to a new file beside it, which then
// replaces the old one (the file a link points to, when path is a link).
// Returns false, leaving any old file as it was, when that cannot be done,
// also when the old file may not be written, when a link on the way is
// another user's in a directory others may write, and when the old file is
// another user's outside the user's own directories (platform/linkrule.h).
// A signal that ends the program while the new file is written removes it
// (platform/exitcleanup.h).
bool writeconfig(const std::string& path, const ConfigBlock& block);

// Removes what saves of path left behind when the program was killed in the
// middle (SIGKILL, a power cut): files named like writeconfig's new file, of
// this user, at most 100 bytes, unchanged for olderThanSeconds, in the
// directory of the file path names (through the links writeconfig follows)
// when that is one of the user's own directories. Returns how many it
// removed.
int removestaletemps(const std::string& path, long olderThanSeconds = 60);
