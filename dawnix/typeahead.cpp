#include "dawnix/typeahead.h"

#include <cctype>

#include "platform/clock.h"
#include "textwin/event.h"

namespace {

struct TypeAheadState {
  const PickList* list = nullptr;  // the list the prefix was typed in
  std::string prefix;
  std::uint32_t lastTick = 0;
};
TypeAheadState typeAhead;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int typeaheadfind(const char* items, int count, int recordSize, int width,
                  const std::string& prefix) {
  int shown = width < recordSize ? width : recordSize;
  if (prefix.empty() || static_cast<int>(prefix.size()) > shown) return -1;
  for (int i = 0; i < count; ++i) {
    const char* item = items + static_cast<long>(i) * recordSize;
    std::size_t k = 0;
    while (k < prefix.size() && lower(item[k]) == lower(prefix[k])) ++k;
    if (k == prefix.size()) return i;
  }
  return -1;
}

int typeaheadkey(int current, int /*row*/, char* /*text*/, PickList* list) {
  lastkey = evget();
  int key = lastkey;
  std::uint32_t now = platform::ticks();
  if (typeAhead.list != list || now - typeAhead.lastTick > kTypeAheadPauseTicks)
    typeAhead.prefix.clear();
  // A prefix begins with a letter or digit; once begun, a blank or other
  // printable character belongs to it ("San J", "St. L").
  bool typed = key > 0 && key < 128 &&
               (std::isalnum(key) || (!typeAhead.prefix.empty() && std::isprint(key)));
  if (typed) {
    typeAhead.list = list;
    typeAhead.lastTick = now;
    typeAhead.prefix += static_cast<char>(key);
    int found =
        typeaheadfind(list->items, list->count, list->recordSize, list->width, typeAhead.prefix);
    return found >= 0 ? found : current;
  }
  typeAhead.prefix.clear();
  return current;
}
