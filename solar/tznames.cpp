#include "solar/tznames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool namecharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '+' || c == '-' || c == '.' || c == '/';
}

// Columns 1-4: blanks, then at least one digit up to column 4. 0 when not so.
int recordkey(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return 0;
  int key = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return 0;
    key = key * 10 + (field[i] - '0');
  }
  return key;
}

// A record line's key and name; false for a line that is not a record.
bool recordof(std::string_view line, int& key, std::string_view& name) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty() || line[0] == '*' || line.size() < 6 || line[4] != ' ') return false;
  key = recordkey(line.substr(0, 4));
  name = line.substr(5);
  return key >= 1 && key <= kZoneKeyMax && zonenamesafe(name);
}

// Calls `take(key, name)` for each record in order until it returns false.
template <typename Take>
void eachrecord(std::string_view text, Take take) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
  while (!text.empty()) {
    size_t end = text.find('\n');
    int key;
    std::string_view name;
    if (recordof(text.substr(0, end), key, name) && !take(key, name)) return;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

bool zonenamesafe(std::string_view name) {
  if (name.empty() || name.size() > 255 || name[0] == '/') return false;
  for (char c : name)
    if (!namecharacter(c)) return false;
  size_t at = 0;
  while (at <= name.size()) {
    size_t slash = name.find('/', at);
    if (slash == std::string_view::npos) slash = name.size();
    if (name.substr(at, slash - at) == "..") return false;
    at = slash + 1;
  }
  return true;
}

void parsezonenames(const char* data, size_t size, ZoneNameTable& table) {
  eachrecord(std::string_view(data, size), [&table](int key, std::string_view name) {
    table.names.try_emplace(key, name);  // the first record of a key counts
    return true;
  });
}

const std::string* findzonename(std::string_view text, int key, std::string& name) {
  bool found = false;
  eachrecord(text, [&](int k, std::string_view n) {
    if (k != key) return true;
    name.assign(n);
    found = true;
    return false;
  });
  return found ? &name : nullptr;
}

bool haszonenames(std::string_view text) {
  bool any = false;
  eachrecord(text, [&any](int, std::string_view) {
    any = true;
    return false;
  });
  return any;
}

bool readzonenamestext(const char* path, std::string& text) {
  text.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  size_t want = static_cast<size_t>(st.st_size) < kZoneNamesReadMax + 1
                    ? static_cast<size_t>(st.st_size)
                    : kZoneNamesReadMax + 1;
  text.resize(want);
  size_t have = 0;
  while (have < want) {
    ssize_t n = ::read(fd, text.data() + have, want - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > kZoneNamesReadMax) {
    // Beyond the limit: keep only the lines that end within it.
    size_t lastEnd = std::string_view(text.data(), kZoneNamesReadMax).rfind('\n');
    have = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
  }
  text.resize(have);
  return true;
}

bool readzonenames(const char* path, ZoneNameTable& table) {
  table.names.clear();
  std::string text;
  if (!readzonenamestext(path, text)) return false;
  parsezonenames(text.data(), text.size(), table);
  return true;
}
