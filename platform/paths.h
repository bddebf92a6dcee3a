#pragma once
// Where each file of the programs is read from and written to. Nothing else
// in the programs builds such paths.
//
// The bundled data files (CITIES.DAT, TIMEZONE.DAT, DAWNTAB.CFG, ...) lie
// beside the program in a private copy, or in ../share/dawnix/bundled/
// counted from the program's real directory in an installed copy
// (<prefix>/bin/dawnix and <prefix>/share/dawnix/bundled/). Each user's own
// files live in the XDG directories: settings in $XDG_CONFIG_HOME/dawnix/
// (default ~/.config/dawnix/), places in $XDG_DATA_HOME/dawnix/ (default
// ~/.local/share/dawnix/). Those end in dawnix/ and the installed data in
// bundled/, so an install into ~/.local never writes over the user's files.
// Every directory is returned ending in '/', or empty for the current one
// (data) or for none (a user without a home).

#include <string>

namespace platform {

// The data files' directory for a program in programDir: programDir itself
// when CITIES.DAT is there, else ../share/dawnix/bundled/ when CITIES.DAT is
// there, else programDir (whose missing files the loaders then report).
std::string dataDir(const std::string& programDir);
// True when the data files are not beside the program but in the installed
// share directory.
bool isInstalledCopy(const std::string& programDir);

// The user's own directories for this program ("<base>/dawnix/"), from
// $XDG_CONFIG_HOME and $XDG_DATA_HOME when they hold an absolute path, else
// from $HOME (or the password database); empty when there is no home.
std::string userConfigDir();
std::string userDataDir();

// dir + name when that names a regular file (a link to one counts), else
// empty: "the user has this file".
std::string existingFile(const std::string& dir, const char* name);

// The user's own CITIES.DAT (in userDataDir()) when there is one and it is
// neither the bundled file itself nor a byte-for-byte copy of it (as an
// older install into ~/.local left there); else empty.
std::string userPlacesFile(const std::string& programDir);

// Where a program's settings file (DAWNIX.CFG) is read and written.
struct SettingsPlace {
  std::string readFrom;  // the file read at start; empty when there is none
  std::string writeTo;   // where the settings are saved
  std::string fallback;  // where they go when writeTo cannot be written;
                         // empty when writeTo is already the user's file
};
// A private copy reads the user's file when there is one, else the one
// beside the program, and writes back where it read (beside the program
// when it read none), the user's file being the fallback. An installed copy
// reads and writes the user's file only.
SettingsPlace settingsPlace(const std::string& programDir, const char* name);

// dawntab's chart set-up: the user's DAWNTAB.CFG when there is one, else
// the bundled one in the data directory.
std::string chartConfigFile(const std::string& programDir);

// Makes dir and any missing parents, each new one with mode 0700 (the mode
// the XDG directories are made with). True when dir is a directory after.
bool makeUserDir(const std::string& dir);

// The directory part of a file's path, ending in '/'.
std::string dirOfFile(const std::string& path);

// A path as a user reads it: $HOME at its front written as '~'.
std::string shownPath(const std::string& path);

}  // namespace platform
