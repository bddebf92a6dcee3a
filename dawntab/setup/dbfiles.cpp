/*
 * Maps a load error to the text that ends the run; other kinds give an empty string.
 */
#include "dawntab/setup/dbfiles.h"

std::string chartloadmessage(LoadError kind, const std::string& file) {
  if (kind == LoadError::missingFile) return "Missing File: " + file + ".\r\n";
  if (kind == LoadError::insufficientMemory) return "Insufficient Memory.\r\n";
  return kind == LoadError::invalidFile ? "Invalid File: " + file + "\r\n" : std::string();
}
