#pragma once
// A zone's rules as a zoneinfo file (TZif, versions 1 to 4) holds them: its
// listed changes of the clocks, then the rule of the TZ string that closes
// the file, worked out year by year as asked (no listing of years ahead).
// Read once, then only read: any number of threads may ask at once.
//
// Times are seconds since 1970-01-01T00:00:00Z; local clock times are
// seconds since 1970-01-01T00:00:00 of the local clocks.
//
// Before the first listed change the file's first time type holds. A TZ
// string with daylight saving that changes within the year continues the
// listed changes, with its own offsets and abbreviations; without one (no
// string, standard time only, or daylight saving all year) the last listed
// time holds for ever. Files that count leap seconds are refused: their
// instants are not this system's.

#include <cstdint>
#include <string>
#include <vector>

#include "solar/posixtz.h"

class ZoneRules {
 public:
  // Reads a zoneinfo file's bytes; false when they are not a whole, sound
  // one (the rules are then empty).
  bool parse(const std::string& bytes);

  // What is in force at an instant.
  struct Period {
    std::int32_t offset;  // seconds east of Greenwich
    bool dst;
    const char* abbr;
  };
  Period at(std::int64_t t) const;

  // A local clock time read by the offsets around it: the only instant, or
  // in a gap (Skipped) or an overlap (Repeated) of the clocks the reading by
  // the offset before the change (pre), the change (change) and the reading
  // by the offset after it (post).
  struct Reading {
    enum Kind : std::uint8_t { Unique, Skipped, Repeated } kind;
    std::int64_t pre;
    std::int64_t change;
    std::int64_t post;
  };
  Reading local(std::int64_t localSeconds) const;

  // A change of offset, daylight flag or abbreviation: its instant and the
  // local clock times it goes from (the first the clocks no longer show)
  // and to. Changes that change none of the three are passed over.
  struct Change {
    std::int64_t at;
    std::int64_t from;
    std::int64_t to;
  };
  bool nextchange(std::int64_t after, Change& change) const;   // the first later one
  bool prevchange(std::int64_t before, Change& change) const;  // the last earlier one

 private:
  struct Type {
    std::int32_t offset;
    bool dst;
    std::uint32_t abbr;  // into abbrs_
  };
  struct Transition {
    std::int64_t at = 0;
    std::uint8_t type = 0;
  };
  bool same(std::uint8_t a, std::uint8_t b) const;
  std::uint8_t typefor(std::int32_t offset, bool dst, const std::string& abbr);
  bool rawafter(std::int64_t t, Transition& next) const;               // the first with at > t
  bool rawbefore(std::int64_t t, Transition& prev) const;              // the last with at < t
  std::uint8_t typebefore(std::int64_t t) const;                       // in force just before t
  void footertransitions(std::int64_t year, Transition out[2]) const;  // in order

  std::vector<Type> types_;
  std::string abbrs_;
  std::vector<Transition> transitions_;
  std::uint8_t firstType_ = 0;  // before the first transition
  bool ruled_ = false;          // the TZ string's rule continues the transitions
  PosixZone rule_;
  std::uint8_t stdType_ = 0, dstType_ = 0;
  std::int32_t widest_ = 0;  // the largest offset in seconds, either way
};
