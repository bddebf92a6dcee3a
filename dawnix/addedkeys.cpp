/*
 * Holds the table of extra keys and builds two texts from whatever key list the caller passes, a
 * width-limited line and help lines.
 */
#include "dawnix/addedkeys.h"

namespace {

constexpr AddedKey kKeys[] = {
    {"F6", "Details", "the sun's details (noon, golden and blue hour, azimuths, day length)"},
    {"F7", "Year", "the year at a glance"},
    {"F8", "Sun now", "the sun now (altitude, azimuth, shadow, next event)"},
};

std::string joined(std::span<const AddedKey> keys, const char* between) {
  std::string text;
  for (const AddedKey& k : keys) {
    if (!text.empty()) text += between;
    text += std::string(k.key) + " " + k.label;
  }
  return text;
}

}  // namespace

const std::span<const AddedKey> kAddedKeys(kKeys);

std::string addedkeysline(std::span<const AddedKey> keys, int width) {
  // A negative width cast directly would become a huge room, so it counts as 0.
  const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 0;
  // Widest first: the built-in keys take 37, 31 or 29 characters.
  for (const std::string& line :
       {"More: " + joined(keys, "  "), joined(keys, "  "), joined(keys, " ")})
    if (line.size() <= room) return line;
  // Even the tightest form is too long, so it is cut, perhaps mid-word.
  return joined(keys, " ").substr(0, room);
}

std::string addedkeyshelp(std::span<const AddedKey> keys) {
  std::string text;
  for (const AddedKey& k : keys) text += std::string("  ") + k.key + "  " + k.help + "\n";
  return text;
}
