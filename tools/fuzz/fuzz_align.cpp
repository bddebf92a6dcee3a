// The field routines on random fields and widths: strleft, strright,
// strcenter, strcommas, strzeroblank and numtofield. Each may change only
// the first `width` bytes of its field (width 0: up to the terminator); the
// alignments keep the text between the blanks as it was and place it as
// they promise.

#include <string>

#include "fuzz_support.h"
#include "solar/convert.h"

namespace {

size_t leadingblanks(const std::string& s) {
  size_t n = 0;
  while (n < s.size() && s[n] == ' ') ++n;
  return n;
}

size_t trailingblanks(const std::string& s) {
  size_t n = 0;
  while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
  return n;
}

std::string trimmed(const std::string& s) {
  size_t lead = leadingblanks(s);
  if (lead == s.size()) return {};
  return s.substr(lead, s.size() - lead - trailingblanks(s));
}

enum Routine { kLeft, kRight, kCenter, kCommas, kZeroBlank, kNumToField, kRoutineCount };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  displaySettings = DisplaySettings{};
  displaySettings.decimalChar = in.ConsumeBool() ? '.' : ',';
  auto routine = static_cast<Routine>(in.ConsumeIntegralInRange(0, kRoutineCount - 1));
  int32_t value = in.ConsumeIntegral<int32_t>();
  int flags = in.ConsumeIntegral<uint16_t>();
  // Width 0 (the text up to its terminator) or 1 .. field size.
  bool terminated = in.ConsumeBool();
  size_t widthPick = in.ConsumeIntegral<uint8_t>();
  std::string text = in.ConsumeRemainingBytesAsString();
  if (!terminated && text.empty()) return 0;

  Field field(text, text.size(), terminated);
  int width = terminated ? 0 : static_cast<int>(1 + widthPick % text.size());
  size_t n = terminated ? std::strlen(field.data()) : static_cast<size_t>(width);
  if (routine == kNumToField) {
    // numtofield writes the number's width, at most numtostr's 19.
    width = static_cast<int>(std::min(n, static_cast<size_t>(kNumTextMax)));
    n = static_cast<size_t>(width);
  }
  std::string before = field.str();

  char* result = nullptr;
  switch (routine) {
    case kLeft: result = strleft(field.data(), width); break;
    case kRight: result = strright(field.data(), width); break;
    case kCenter: result = strcenter(field.data(), width); break;
    case kCommas: result = strcommas(field.data(), width); break;
    case kZeroBlank: result = strzeroblank(field.data(), width); break;
    case kNumToField: result = numtofield(field.data(), value, width, flags); break;
    case kRoutineCount: break;
  }
  FUZZ_CHECK(result == field.data());
  std::string after = field.str();
  FUZZ_CHECK(after.substr(n) == before.substr(n));

  std::string was = before.substr(0, n), now = after.substr(0, n);
  bool blank = leadingblanks(was) == n;
  switch (routine) {
    case kLeft:
    case kRight:
    case kCenter:
      FUZZ_CHECK(trimmed(now) == trimmed(was));
      if (blank) break;
      if (routine == kLeft) FUZZ_CHECK(now[0] != ' ');
      if (routine == kRight) FUZZ_CHECK(now[n - 1] != ' ');
      if (routine == kCenter) {
        size_t lead = leadingblanks(now), trail = trailingblanks(now);
        FUZZ_CHECK(lead == trail || lead == trail + 1);
      }
      break;
    case kZeroBlank: {
      // Blanks (and at most one '-', last of them) up to the first
      // significant character; from there on the field is as it was.
      size_t first = 0;
      char sep = thousandsseparator();
      while (first < n &&
             (was[first] == '0' || was[first] == sep || was[first] == ' ' || was[first] == '-'))
        ++first;
      FUZZ_CHECK(now.substr(first) == was.substr(first));
      for (size_t i = 0; i + 1 < first; ++i) FUZZ_CHECK(now[i] == ' ');
      if (first > 0) FUZZ_CHECK(now[first - 1] == ' ' || now[first - 1] == '-');
      break;
    }
    case kNumToField: {
      FUZZ_CHECK(now == std::string(numtostr(value, width, flags)));
      break;
    }
    case kCommas:
    case kRoutineCount: break;
  }
  return 0;
}
