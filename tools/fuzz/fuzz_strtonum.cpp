// strtonum on any field with any width inside it and either decimal
// character. Only the digits, the decimal character and '-' may count, and
// nothing past the width may be read.

#include <string>

#include "fuzz_support.h"
#include "solar/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  displaySettings = DisplaySettings{};
  displaySettings.decimalChar = in.ConsumeBool() ? '.' : ',';
  int decimals = in.ConsumeIntegralInRange(0, 9);
  bool terminated = in.ConsumeBool();
  std::string text = in.ConsumeRemainingBytesAsString();

  if (terminated) {
    // Width 0: up to the terminator, which must give what its length gives.
    Field field(text, text.size(), true);
    int32_t whole = strtonum(field.data(), 0, decimals);
    FUZZ_CHECK(whole ==
               strtonum(field.data(), static_cast<int>(std::strlen(field.data())), decimals));
    return 0;
  }
  if (text.empty()) return 0;
  // The first byte picks the width, so the rest is the field.
  size_t width = 1 + static_cast<unsigned char>(text[0]) % text.size();
  Field field(text.substr(1), width);
  int32_t value = strtonum(field.data(), static_cast<int>(width), decimals);

  std::string kept;
  for (char c : field.str()) {
    if ((c >= '0' && c <= '9') || c == '-' || c == displaySettings.decimalChar) kept += c;
  }
  Field plain(kept, kept.size(), true);
  FUZZ_CHECK(value ==
             (kept.empty() ? 0 : strtonum(plain.data(), static_cast<int>(kept.size()), decimals)));
  return 0;
}
