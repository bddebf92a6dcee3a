#include "dawntab/failure.h"

// Kept apart from the ending itself, which the fuzz targets replace.
std::string messagetext(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}
