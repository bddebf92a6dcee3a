// A zoneinfo file of any content through its reader; the rules of one it
// takes are then asked at instants and local times across the time line,
// and what they give must hang together.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "solar/tzif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ZoneRules rules;
  if (!rules.parse(bytes)) return 0;
  for (std::int64_t t : {std::int64_t{-(1LL << 40)}, std::int64_t{-2208988800}, std::int64_t{0},
                         std::int64_t{1767225600}, std::int64_t{4102444800},
                         std::int64_t{253402300799}, std::int64_t{1LL << 40}}) {
    ZoneRules::Period p = rules.at(t);
    FUZZ_CHECK(p.abbr != nullptr);
    ZoneRules::Reading r = rules.local(t + p.offset);
    if (r.kind == ZoneRules::Reading::Unique) FUZZ_CHECK(r.pre == r.post);
    if (r.kind == ZoneRules::Reading::Skipped) FUZZ_CHECK(r.pre > r.post);
    if (r.kind == ZoneRules::Reading::Repeated) FUZZ_CHECK(r.pre < r.post);
    ZoneRules::Change c;
    std::int64_t at = t;
    for (int i = 0; i < 4 && rules.nextchange(at, c); ++i) {
      FUZZ_CHECK(c.at > at);
      at = c.at;
    }
    at = t;
    for (int i = 0; i < 4 && rules.prevchange(at, c); ++i) {
      FUZZ_CHECK(c.at < at);
      at = c.at;
    }
  }
  return 0;
}
