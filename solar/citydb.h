#pragma once
// The city database CITIES.DAT and the time-zone database TIMEZONE.DAT: their
// record formats, the tables that hold them in memory, the lookups by zone
// code and by city name, and the loaders of both programs.
//
// Both files are read as bytes, line by line, each line keeping its line end
// (CR LF or LF) as read; a line is taken in pieces of at most 81 bytes. Lines
// beginning with '*' are comments.
//
// The loaders know no program: each program passes its own file rules and
// gets back the table, or the kind of failure and the file's path, which it
// turns into its own message and exit. The city loader shows its progress
// through a LoadProgress the program hands it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The 24-character coordinate part of a CITIES.DAT line (columns 25-48).
// Numbers are read with strtonum, so blanks in them are skipped; the
// hemisphere letters carry the sign.
struct CityCoords {
  char latHemisphere;  // 'N' or 'S'
  char latDegrees[2];
  char sep1;
  char latMinutes[2];
  char sep2;
  char lonHemisphere;  // 'E' or 'W'
  char lonDegrees[3];
  char sep3;
  char lonMinutes[2];
  char sep4;
  char cityZone[3];  // looked up in TIMEZONE.DAT
  char sep5;
  char dstFlag;     // 'Y': the daylight-saving rule applies
  char zoneKey[4];  // columns 45-48: a zone key of TZNAMES.DAT, or blanks
};
static_assert(sizeof(CityCoords) == 24);

constexpr int kCityNameWidth = 24;

// One line of CITIES.DAT: a 24-character name part and the coordinate part.
struct CityRecord {
  char name[kCityNameWidth];
  CityCoords coords;
};
static_assert(sizeof(CityRecord) == 48);

// One 36-byte line of TIMEZONE.DAT, line end included.
struct ZoneRecord {
  char code[3];          // compared exactly with a city's cityZone
  char description[25];  // free text
  char offsetHours[3];   // east positive, '-' for west ("-06", " -6")
  char separator;        // normally ':', not read
  char offsetMinutes[2];
  char lineEnd[2];
};
static_assert(sizeof(ZoneRecord) == 36);

// The loaded city database: parallel arrays of name slots and coordinate
// parts in file order. A name slot is 24 bytes as read (dawnix) or 25 bytes,
// the 24 characters upper-cased and a terminating zero (dawntab).
struct CityTable {
  std::unique_ptr<char[]> names;
  std::unique_ptr<CityCoords[]> coords;
  int nameSlot = kCityNameWidth;  // bytes per name slot: 24 or 25
  uint16_t count = 0;
  uint16_t capacity = 0;
  // City lines after the table was full: not loaded (nor checked), but
  // counted, so that the programs can say that cities are missing.
  uint32_t dropped = 0;
  // Of a merged table: the user's own cities that were not loaded.
  uint32_t ownDropped = 0;

  const char* name(int index) const { return names.get() + index * nameSlot; }
  char* name(int index) { return names.get() + index * nameSlot; }

  // The 24 name bytes as the file writes them, for the outputs: kept beside
  // the slots when these are upper-cased (else the slots are the names).
  std::unique_ptr<char[]> readNames;
  const char* readname(int index) const {
    return readNames ? readNames.get() + index * kCityNameWidth : name(index);
  }

  // First-match index over the name slots, built by buildcityindex.
  struct NameIndex;
  std::shared_ptr<const NameIndex> index;
};

// The loaded zone database, records in file order.
struct ZoneTable {
  std::unique_ptr<ZoneRecord[]> records;
  uint16_t count = 0;
  uint16_t capacity = 0;

  // First-match index by code, built by buildzoneindex.
  struct CodeIndex;
  std::shared_ptr<const CodeIndex> index;
};

// What the city loader shows while it reads: the program's progress box.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  // progress(0, title): opens the progress box.
  virtual void progressopen(const char* title) = 0;
  // progress(percent, no text): advances the bar of the open box.
  virtual void progressstep(int percent) = 0;
  // wnclose of the box; the bare screen becomes current.
  virtual void progressclose() = 0;
};

// For a load that no one watches.
class NoProgress : public LoadProgress {
 public:
  void progressopen(const char*) override {}
  void progressstep(int) override {}
  void progressclose() override {}
};

// The rules in which the programs' loaders differ; each program holds its own.
struct DbFileRules {
  bool skipUnprintable;  // also skip lines whose first byte is not space..tilde
  int nameSlot;          // bytes per name slot: 24, or 25 with a terminating zero
  bool upperNames;       // name slots upper-cased
  int cityBytes;         // bytes a city is reckoned to take, for the capacity
  int minCityLine;       // shortest valid city line, line end included
  // The user's own file, which the bundled files' format does not bind: a
  // line is one line whatever its length (the bytes past its first piece
  // are skipped, so a long comment stays a comment), and the table takes up
  // to kOwnCitiesMax cities, whatever the bytes of the file.
  bool ownFile = false;
};

// Why a load failed.
enum class LoadError {
  none,
  missingFile,         // cannot be opened (or TIMEZONE.DAT shorter than a record)
  insufficientMemory,  // the table's memory could not be had
  invalidFile,         // a city line with a bad hemisphere letter or too short
};

struct LoadFailure {
  LoadError kind = LoadError::none;
  std::string path;  // the file that failed, as opened
};

struct CityLoad {
  CityTable cities;  // empty after a failure
  int start = -1;    // the start city's index, or -1
  LoadFailure failure;
  bool ok() const { return failure.kind == LoadError::none; }
};

struct ZoneLoad {
  ZoneTable zones;  // empty after a failure
  LoadFailure failure;
  bool ok() const { return failure.kind == LoadError::none; }
};

constexpr long kCityFileCap = 131050;  // bytes of CITIES.DAT taken into account
constexpr long kZoneFileCap = 65499;   // bytes of TIMEZONE.DAT taken into account
constexpr int kDbLineMax = 81;         // bytes a database line is read in
constexpr int kOwnCitiesMax = 30000;   // cities taken from the user's own file

// Loads dir + "CITIES.DAT" by the program's rules with the progress box
// (closed again before an invalid file is reported). The start city is the
// first whose 24 name bytes equal the 24 bytes of startName (none when
// startName is null).
CityLoad loadcitydb(const char* dir, const char* startName, const DbFileRules& rules,
                    LoadProgress& progress);
// Loads dir + "TIMEZONE.DAT" by the program's rules; no progress is shown.
ZoneLoad loadzonedb(const char* dir, const DbFileRules& rules);

// The first record whose code equals the three bytes (letter case counts),
// or -1. Uses the index when the loader built one.
int findzone(const ZoneTable& zones, const char* code);

// dawntab: the first name slot whose 24 characters equal the upper-cased 24
// characters of `name` (ASCII letters only), or -1. The table must hold
// upper-cased slots (the dawntab variant).
int findcity(const CityTable& cities, const char* name);

// A hash of a name slot's 24 bytes, for the tables that look names up by
// open addressing.
size_t citynamehash(const char* name);

// The zone's offset from Greenwich in minutes, east positive:
// dmstosec(strtonum(hours), strtonum(minutes), 0) / 60.
int16_t zoneminutes(const ZoneRecord& zone);

// Degrees and minutes of the coordinate part as signed minutes of arc:
// latitude north positive, longitude WEST positive.
int16_t latitudeminutes(const CityCoords& coords);
int16_t longitudeminutes(const CityCoords& coords);

// The zone key of columns 45-48: a number 1-9999, right-aligned and
// blank-padded. 0 (no key) for blanks and for anything else there (letters,
// zero, a sign, a line end of a short line).
int cityzonekey(const CityCoords& coords);

// The lookup indexes; the loaders build them, tests that fill a table by hand
// may call them. A table without an index is searched in order.
void buildcityindex(CityTable& cities);
void buildzoneindex(ZoneTable& zones);
