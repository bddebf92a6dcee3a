/*
 * Turns the words after the program name into screen settings or into text to print. The start-up
 * asks informationtext first and ends there if it gets text; otherwise each pass calls
 * parseoptions again, and a set usage flag makes it print usagetext and stop. Nothing is stored
 * here between calls.
 */
#include "dawnix/options.h"

#include <cctype>
#include <cstring>

#include "dawnix/addedkeys.h"
#include "solar/product.h"

// Letters are searched anywhere in a word and others are ignored, so "bc" gives biosVideo and the
// colour request 19.
Options parseoptions(int count, const char* const* args) {
  Options o;
  for (int i = 0; i < count; ++i) {
    std::string word = args[i];
    // The unsigned char cast matters: toupper is undefined for negative values other than EOF.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](char c) { return word.find(c) != std::string::npos; };
    if (has('B')) o.biosVideo = true;
    if (has('M')) o.adapterRequest = kModeMonoScheme + kModeMono;
    if (has('C'))
      o.adapterRequest = kModeMonoScheme + kModeColour;  // after M: both letters force colour
    if (has('?') || has('H') || count > 1) o.usage = true;
  }
  return o;
}

std::string usagetext() {
  std::string banner = std::string("DAWNIX Version ") + product::kVersion +
                       " - Sun Rise, Sun Set and Twilight Times - (c) " + product::kCopyrightYear +
                       " " + product::kMaker + "\r\n";
  return banner +
         "Usage:\n\r"
         "   DAWNIX  { options }\n\r"
         "     Options:  B = Use Bios Video\n\r"
         "               M = Force Monochrome\n\r"
         "               C = Force Color\n\r";
}

std::string informationtext(int count, const char* const* args) {
  // Exact and case-sensitive; "--HELP" falls through to parseoptions, where its H asks for the
  // usage text.
  if (count != 1) return "";
  std::string word = args[0];
  if (word == "--version") return std::string("dawnix ") + product::kVersion + "\n";
  if (word != "--help") return "";
  return "Usage: dawnix [B][M][C]\n"
         "Sunrise, sunset and twilight times for a place and date, on a full-screen\n"
         "text display.\n"
         "\n"
         "The option letters, in one word, in any letter case:\n"
         "  B   write the screen through the BIOS, with the video mode set\n"
         "  M   force monochrome colours\n"
         "  C   force colour\n"
         "\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "\n"
         "Keys: F1 about and setup, F4 city, F5 zone, Esc to leave; and, without a\n"
         "button on the bar (the about box lists them):\n" +
         addedkeyshelp(kAddedKeys) + "See dawnix(1).\n";
}
