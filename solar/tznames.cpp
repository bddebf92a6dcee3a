#include "solar/tznames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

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

void parseline(std::string_view line, ZoneNameTable& table) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty() || line[0] == '*' || line.size() < 6 || line[4] != ' ') return;
  int key = recordkey(line.substr(0, 4));
  std::string_view name = line.substr(5);
  if (key < 1 || key > kZoneKeyMax || !zonenamesafe(name)) return;
  table.names.try_emplace(key, name);  // the first record of a key counts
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
  std::string_view text(data, size);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    parseline(line, table);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool readzonenames(const char* path, ZoneNameTable& table) {
  table.names.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  size_t want = static_cast<size_t>(st.st_size) < kZoneNamesReadMax + 1
                    ? static_cast<size_t>(st.st_size) : kZoneNamesReadMax + 1;
  std::unique_ptr<char[]> buffer(new char[want + 1]);
  size_t have = 0;
  while (have < want) {
    ssize_t n = ::read(fd, buffer.get() + have, want - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > kZoneNamesReadMax) {
    // Beyond the limit: keep only the lines that end within it.
    have = kZoneNamesReadMax;
    std::string_view kept(buffer.get(), have);
    size_t lastEnd = kept.rfind('\n');
    have = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
  }
  parsezonenames(buffer.get(), have, table);
  return true;
}
