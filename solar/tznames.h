#pragma once
// TZNAMES.DAT, beside CITIES.DAT: the tz database zone name of each zone key
// that a city may carry in columns 45-48.
//
//   * a comment line
//      1 Africa/Abidjan
//   1234 America/Chicago
//
// A record line has the key right-aligned in columns 1-4 (blanks before it),
// a blank in column 5 and the zone name from column 6 to the line end;
// trailing blanks, a carriage return and a missing final line end are
// accepted. A line that is not such a record is skipped; of two records with
// the same key the first counts. A name is only taken when it can name no
// file outside the zoneinfo directory (see zonenamesafe).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

constexpr int kZoneKeyMax = 9999;
// The bytes of TZNAMES.DAT that are read; a longer file is read up to the
// last line end within them.
constexpr std::size_t kZoneNamesReadMax = 1048576;

struct ZoneNameTable {
  std::unordered_map<int, std::string> names;  // key 1-9999 -> zone name

  // The zone name of a key, or null.
  const std::string* find(int key) const {
    auto found = names.find(key);
    return found == names.end() ? nullptr : &found->second;
  }
};

// Adds the records of `size` bytes of TZNAMES.DAT text to `table`.
void parsezonenames(const char* data, std::size_t size, ZoneNameTable& table);

// Reads the file at `path` into `table`: false, with the table left empty,
// when there is no regular file to read there (missing, a directory, a FIFO,
// unreadable). Never waits on a FIFO or a device.
bool readzonenames(const char* path, ZoneNameTable& table);

// The text of TZNAMES.DAT at `path` as readzonenames takes it in (at most
// its first kZoneNamesReadMax bytes, to the last line end within them):
// false, with `text` empty, where readzonenames finds no file to read.
bool readzonenamestext(const char* path, std::string& text);
// The name the first record of `key` gives in that text, as
// parsezonenames would keep it, without building the table; null if none.
// `name` holds it.
const std::string* findzonename(std::string_view text, int key, std::string& name);
// Whether the text holds at least one record.
bool haszonenames(std::string_view text);

// A name that may be looked up in the zoneinfo directory: ASCII letters,
// digits and _ + - . / only, not beginning with '/', with no ".." component,
// at most 255 bytes.
bool zonenamesafe(std::string_view name);
