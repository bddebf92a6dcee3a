// numtostr with any value, width and flags and either decimal character: the
// text has exactly the (clamped) width, and in the widest field strtonum
// reads back the value it was made from.

#include "fuzz_support.h"
#include "solar/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  displaySettings = DisplaySettings{};
  displaySettings.decimalChar = in.ConsumeBool() ? '.' : ',';
  int32_t value = in.ConsumeIntegral<int32_t>();
  int width = in.ConsumeIntegralInRange(-3, kNumTextMax + 5);
  int flags = in.ConsumeIntegral<uint16_t>();
  int decimals = flags & kNumDecimalsMask;

  const char* text = numtostr(value, width, flags);
  int clamped = width < 0 ? 0 : width > kNumTextMax ? kNumTextMax : width;
  FUZZ_CHECK(std::strlen(text) == static_cast<size_t>(clamped));

  text = numtostr(value, kNumTextMax, flags);
  FUZZ_CHECK(strtonum(text, kNumTextMax, decimals) == value);
  // The last position always keeps its digit.
  char last = text[kNumTextMax - 1];
  FUZZ_CHECK(last >= '0' && last <= '9');
  return 0;
}
