#pragma once
// The keys of the main screen that have no button on its bar: one table,
// from which the about box's line and the --help text are made.

#include <span>
#include <string>

struct AddedKey {
  const char* key;    // as the user presses it: "F6"
  const char* label;  // a word or two, for the about box: "Details"
  const char* help;   // what it does, for --help
};

extern const std::span<const AddedKey> kAddedKeys;

// "More: F6 Details  F7 Year" in at most `width` characters: without the
// "More: " in front, and then with one blank between keys, when it would not
// fit.
std::string addedkeysline(std::span<const AddedKey> keys, int width);

// The lines of --help: "  F6  the sun's details (...)\n" for each key.
std::string addedkeyshelp(std::span<const AddedKey> keys);
