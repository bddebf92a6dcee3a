/*
 * Compares where this run's data, places and settings came from with the program's directory, and
 * forms the lines to show when they are not all from there.
 */
#include "dawnix/fileplaces.h"

#include "dawnix/program.h"
#include "platform/paths.h"

namespace {

// label + path in width characters; a long path keeps its end, the part
// that names the file.
std::string fitted(const std::string& label, const std::string& path, int width) {
  std::string shown = platform::shownPath(path);
  // The test comes first because an unsigned subtraction would wrap when the label is wider than
  // the line.
  const std::size_t room = width > static_cast<int>(label.size()) ? width - label.size() : 0;
  // With width 43, "Data: " leaves room for 37, so a 50-character path becomes "..." and its last
  // 34.
  if (shown.size() > room) shown = room > 3 ? "..." + shown.substr(shown.size() - (room - 3)) : "";
  return label + shown;
}

}  // namespace

std::vector<std::string> fileplacelines(int width) {
  const bool besideProgram = program.dataDir == program.programDir && program.userCities.empty() &&
                             platform::dirOfFile(program.settingsFile) == program.programDir;
  if (besideProgram) return {};
  std::vector<std::string> lines;
  lines.push_back(fitted("Data: ", program.dataDir.empty() ? "./" : program.dataDir, width));
  if (!program.userCities.empty()) lines.push_back(fitted("Places: ", program.userCities, width));
  lines.push_back(fitted("Settings: ", program.settingsFile, width));
  return lines;
}
