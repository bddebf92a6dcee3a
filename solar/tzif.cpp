/*
 * Turns the bytes of a zoneinfo file into ordered transitions plus an optional yearly rule, and
 * answers from them what the clocks show at an instant, which instant a local time means and where
 * the neighbouring changes lie. parse fills a scratch object and puts it in place only after the
 * last check. rawafter and rawbefore then join the listed transitions and the rule's into one time
 * line, and the public queries walk along it. at and local index types_, so they need a parse that
 * returned true first.
 */
#include "solar/tzif.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "solar/calendar.h"

namespace {

// Transitions at or before this are the "big bang" some older files list
// first: a floor of the time line, not a change of the clocks.
constexpr std::int64_t kBigBang = -(std::int64_t{1} << 59);
// Instants the TZ string's years are worked out for: some two million
// years either side of 1970, whose years a calendar year number holds.
constexpr std::int64_t kFar = std::int64_t{1} << 46;

// Reads big-endian numbers from the file's bytes, never past their end.
class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : data_(bytes), at_(0) {}
  // Compares with what is left instead of adding to at_, so a huge count cannot wrap round; byte,
  // number and skip check nothing and need this asked first.
  bool has(std::uint64_t count) const { return count <= data_.size() - at_; }
  std::uint8_t byte() { return static_cast<std::uint8_t>(data_[at_++]); }
  std::int64_t number(int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | byte();
    // Four-byte values are sign-extended: FF FF FF FF gives -1, not 4294967295.
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
  }
  void skip(std::uint64_t count) { at_ += static_cast<size_t>(count); }
  size_t at() const { return at_; }
  const std::string& data() const { return data_; }

 private:
  const std::string& data_;
  size_t at_;
};

struct Header {
  char version;
  std::uint64_t isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;
  // Bytes of data after a header: with 8-byte times, 2 transitions, 2 types, 8 characters and
  // nothing else that is 18 + 12 + 8 = 38. The counts come from 32-bit fields, so the sum cannot
  // overflow.
  std::uint64_t blocksize(int timeSize) const {
    return timecnt * static_cast<std::uint64_t>(timeSize + 1) + typecnt * 6 + charcnt +
           leapcnt * static_cast<std::uint64_t>(timeSize + 4) + isstdcnt + isutcnt;
  }
};

bool readheader(Bytes& in, Header& h) {
  if (!in.has(44) || in.data().compare(in.at(), 4, "TZif") != 0) return false;
  in.skip(4);
  h.version = static_cast<char>(in.byte());
  in.skip(15);
  std::uint64_t* counts[] = {&h.isutcnt, &h.isstdcnt, &h.leapcnt,
                             &h.timecnt, &h.typecnt,  &h.charcnt};
  for (std::uint64_t* c : counts) *c = static_cast<std::uint32_t>(in.number(4));
  return h.typecnt >= 1 && h.typecnt <= 256 && h.charcnt >= 1 &&
         (h.isstdcnt == 0 || h.isstdcnt == h.typecnt) && (h.isutcnt == 0 || h.isutcnt == h.typecnt);
}

}  // namespace

bool ZoneRules::same(std::uint8_t a, std::uint8_t b) const {
  if (a == b) return true;
  const Type& x = types_[a];
  const Type& y = types_[b];
  return x.offset == y.offset && x.dst == y.dst &&
         std::strcmp(abbrs_.c_str() + x.abbr, abbrs_.c_str() + y.abbr) == 0;
}

std::uint8_t ZoneRules::typefor(std::int32_t offset, bool dst, const std::string& abbr) {
  for (size_t i = 0; i < types_.size(); ++i) {
    const Type& t = types_[i];
    if (t.offset == offset && t.dst == dst && abbr == abbrs_.c_str() + t.abbr)
      return static_cast<std::uint8_t>(i);
  }
  types_.push_back(Type{offset, dst, static_cast<std::uint32_t>(abbrs_.size())});
  abbrs_ += abbr;
  abbrs_ += '\0';
  return static_cast<std::uint8_t>(types_.size() - 1);
}

bool ZoneRules::parse(const std::string& bytes) {
  *this = ZoneRules();
  // Every early return leaves *this as the empty rules set above, because only r is filled on the
  // way.
  ZoneRules r;
  Bytes in(bytes);
  Header h;
  if (!readheader(in, h)) return false;
  int timeSize = 4;
  if (h.version != '\0') {
    // Version 2 and later: the 32-bit data first, then all of it again in
    // 64 bits, then the TZ string.
    if (!in.has(h.blocksize(4))) return false;
    in.skip(h.blocksize(4));
    if (!readheader(in, h) || h.version == '\0') return false;
    timeSize = 8;
  }
  // Clocks that count leap seconds are not the clocks of this system.
  if (h.leapcnt != 0) return false;
  // This one check covers the unchecked reads and skips up to the footer.
  if (!in.has(h.blocksize(timeSize))) return false;

  r.transitions_.resize(static_cast<size_t>(h.timecnt));
  for (Transition& t : r.transitions_) t.at = in.number(timeSize);
  for (Transition& t : r.transitions_) {
    t.type = in.byte();
    if (t.type >= h.typecnt) return false;
  }
  for (size_t i = 1; i < r.transitions_.size(); ++i)
    if (r.transitions_[i].at <= r.transitions_[i - 1].at) return false;
  r.types_.resize(static_cast<size_t>(h.typecnt));
  for (Type& t : r.types_) {
    std::int64_t offset = in.number(4);
    std::uint8_t dst = in.byte();
    t.abbr = in.byte();
    // The lowest 32-bit offset is refused since it has no positive counterpart, and widest_ is
    // found by negation.
    if (offset == std::numeric_limits<std::int32_t>::min() || dst > 1 || t.abbr >= h.charcnt)
      return false;
    t.offset = static_cast<std::int32_t>(offset);
    t.dst = dst != 0;
  }
  r.abbrs_.assign(bytes, in.at(), static_cast<size_t>(h.charcnt));
  if (r.abbrs_.back() != '\0') return false;  // every abbreviation ends within
  in.skip(h.charcnt);
  in.skip(h.leapcnt * static_cast<std::uint64_t>(timeSize + 4) + h.isstdcnt + h.isutcnt);

  std::string footer;
  if (timeSize == 8) {
    size_t start = in.at();
    if (start >= bytes.size() || bytes[start] != '\n') return false;
    size_t end = bytes.find('\n', start + 1);
    if (end == std::string::npos) return false;
    footer.assign(bytes, start + 1, end - start - 1);
  }

  // Trailing transitions that change nothing only hide where the TZ
  // string's rule takes over.
  while (r.transitions_.size() > 1 &&
         r.same(r.transitions_.back().type, r.transitions_[r.transitions_.size() - 2].type))
    r.transitions_.pop_back();
  // The clocks may not go past a change of their own.
  for (size_t i = 1; i < r.transitions_.size(); ++i) {
    const Transition& a = r.transitions_[i - 1];
    const Transition& b = r.transitions_[i];
    // Each change must leave the local clock later than the change before it did, which lets local
    // stop at the first change that lies past its time. A change at 1000 to offset 3600 and one at
    // 2000 to offset 0 give 4600 and 2000, so the file is refused.
    if (b.at + r.types_[b.type].offset <= a.at + r.types_[a.type].offset) return false;
  }

  if (!footer.empty()) {
    if (!parseposixzone(footer, r.rule_)) return false;
    if (r.rule_.changes()) {
      // typefor may add two types, so 254 grow to 256 at most and the last index, 255, still fits
      // a byte.
      if (r.types_.size() >= 255) return false;
      r.ruled_ = true;
      r.stdType_ = r.typefor(r.rule_.stdOffset, false, r.rule_.stdName);
      r.dstType_ = r.typefor(r.rule_.dstOffset, true, r.rule_.dstName);
    }
  }
  for (const Type& t : r.types_)
    r.widest_ = std::max(r.widest_, t.offset < 0 ? -t.offset : t.offset);
  *this = std::move(r);
  return true;
}

// The start of daylight time is read in standard time and its end in daylight time, so each
// becomes UTC by the offset in force before it. With stdOffset -18000, a start at 02:00 local is
// 7200 + 18000 = 25200, 07:00 UTC. Where daylight time spans the new year the end comes first,
// hence the ordering.
void ZoneRules::footertransitions(std::int64_t year, Transition out[2]) const {
  const std::int64_t jan1 = daysfromcivil(year, 1, 1) * 86400;
  Transition into{jan1 + posixchangeinyear(rule_.start, year) - rule_.stdOffset, dstType_};
  Transition outof{jan1 + posixchangeinyear(rule_.end, year) - rule_.dstOffset, stdType_};
  out[0] = into.at < outof.at ? into : outof;
  out[1] = into.at < outof.at ? outof : into;
}

bool ZoneRules::rawafter(std::int64_t t, Transition& next) const {
  const size_t n = transitions_.size();
  if (n > 0 && t < transitions_.back().at) {
    auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t,
                               [](std::int64_t v, const Transition& x) { return v < x.at; });
    next = *it;
    return true;
  }
  if (!ruled_ || t >= kFar) return false;
  const std::int64_t bound = std::max(t, n > 0 ? transitions_.back().at : -kFar);
  const std::int64_t year = civilfromdays(floordays(bound + rule_.stdOffset)).year;
  bool found = false;
  // The rule's changes are computed for the years around bound, since an offset can move one
  // across a new year; the earliest one after bound wins.
  for (std::int64_t y = year - 1; y <= year + 2; ++y) {
    Transition two[2];
    footertransitions(y, two);
    for (const Transition& x : two)
      if (x.at > bound && (!found || x.at < next.at)) {
        next = x;
        found = true;
      }
  }
  return found;
}

// The rule is tried first, but only its changes after the last listed one count; if none lies
// before t, the listed transitions answer.
bool ZoneRules::rawbefore(std::int64_t t, Transition& prev) const {
  const size_t n = transitions_.size();
  const std::int64_t last = n > 0 ? transitions_.back().at : -kFar;
  if (ruled_ && t > last && t > -kFar) {
    const std::int64_t year = civilfromdays(floordays(std::min(t, kFar) + rule_.stdOffset)).year;
    bool found = false;
    for (std::int64_t y = year - 2; y <= year + 1; ++y) {
      Transition two[2];
      footertransitions(y, two);
      for (const Transition& x : two)
        if (x.at > last && x.at < t && (!found || x.at > prev.at)) {
          prev = x;
          found = true;
        }
    }
    if (found) return true;
  }
  auto it = std::lower_bound(transitions_.begin(), transitions_.end(), t,
                             [](const Transition& x, std::int64_t v) { return x.at < v; });
  if (it == transitions_.begin()) return false;
  prev = *(it - 1);
  return true;
}

std::uint8_t ZoneRules::typebefore(std::int64_t t) const {
  Transition prev;
  return rawbefore(t, prev) && prev.at > kBigBang ? prev.type : firstType_;
}

ZoneRules::Period ZoneRules::at(std::int64_t t) const {
  Transition prev;
  // Asking for t + 1 makes a change hold from its own instant: for a change at 1000, t = 1000
  // finds it and t = 999 does not.
  const std::uint8_t type = rawbefore(t + 1, prev) ? prev.type : firstType_;
  const Type& x = types_[type];
  return Period{x.offset, x.dst, abbrs_.c_str() + x.abbr};
}

ZoneRules::Reading ZoneRules::local(std::int64_t cs) const {
  // Only changes within the widest offset of the time can touch it.
  const std::int64_t reach = std::int64_t{widest_} + 1;
  std::int64_t t = cs - reach - 1;
  std::int64_t a = at(t).offset;
  Transition tr;
  while (rawafter(t, tr) && tr.at <= cs + reach) {
    const std::int64_t b = types_[tr.type].offset;
    if (cs < tr.at + b && cs <= tr.at - 1 + a) break;  // before it
    // With a change at 100000 from offset 3600 to 7200 the clocks jump from 103599 to 107200, so
    // 105000 is skipped: pre is 101400, post 97800.
    if (tr.at - 1 + a < cs && cs < tr.at + b)
      return Reading{Reading::Skipped, cs - a, tr.at, cs - b};
    // With the offsets the other way round the clocks reach 107199 and go back to 103600, so
    // 105000 comes twice, at 97800 and at 101400.
    if (tr.at + b <= cs && cs <= tr.at - 1 + a)
      return Reading{Reading::Repeated, cs - a, tr.at, cs - b};
    a = b;
    t = tr.at;
  }
  return Reading{Reading::Unique, cs - a, cs - a, cs - a};
}

bool ZoneRules::nextchange(std::int64_t after, Change& change) const {
  Transition tr;
  std::int64_t t = after;
  while (rawafter(t, tr)) {
    t = tr.at;
    // Later transitions can still be real changes, so the floor is stepped over here; prevchange
    // stops at it, as whatever lies earlier is below it too.
    if (tr.at <= kBigBang) continue;
    const std::uint8_t before = typebefore(tr.at);
    if (same(before, tr.type)) continue;
    change = Change{tr.at, tr.at + types_[before].offset, tr.at + types_[tr.type].offset};
    return true;
  }
  return false;
}

bool ZoneRules::prevchange(std::int64_t before, Change& change) const {
  Transition tr;
  std::int64_t t = before;
  while (rawbefore(t, tr) && tr.at > kBigBang) {
    t = tr.at;
    const std::uint8_t prior = typebefore(tr.at);
    if (same(prior, tr.type)) continue;
    change = Change{tr.at, tr.at + types_[prior].offset, tr.at + types_[tr.type].offset};
    return true;
  }
  return false;
}
