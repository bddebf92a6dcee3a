#include "dawnix/options.h"

#include <cctype>
#include <cstring>

#include "solar/product.h"

Options parseoptions(int count, const char* const* args) {
  Options o;
  for (int i = 0; i < count; ++i) {
    std::string word = args[i];
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](char c) { return word.find(c) != std::string::npos; };
    if (has('B')) o.biosVideo = true;
    if (has('M')) o.adapterRequest = 16 + 7;
    if (has('C')) o.adapterRequest = 16 + 3;  // after M: both letters force colour
    if (has('?') || has('H') || count > 1) o.usage = true;
  }
  return o;
}

std::string usagetext() {
  std::string banner = std::string("DAWNIX Version ") + product::kVersion +
                       " - Sun Rise, Sun Set and Twilight Times - (c) " +
                       product::kCopyrightYear + " " + product::kMaker + "\r\n";
  return banner +
         "Usage:\n\r"
         "   DAWNIX  { options }\n\r"
         "     Options:  B = Use Bios Video\n\r"
         "               M = Force Monochrome\n\r"
         "               C = Force Color\n\r";
}
