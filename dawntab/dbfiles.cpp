/*
 * Turns the kind of a load failure into the run's closing message; LoadError::none gives an empty
 * text.
 */
#include "dawntab/dbfiles.h"

std::string chartloadmessage(LoadError kind, const std::string& file) {
  switch (kind) {
    case LoadError::missingFile:
      return "Missing File: " + file + ".\r\n";
    case LoadError::insufficientMemory:
      return "Insufficient Memory.\r\n";
    case LoadError::invalidFile:
      return "Invalid File: " + file + "\r\n";
    case LoadError::none:
      break;
  }
  return {};
}
