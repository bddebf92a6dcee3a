// Temporary stand-ins for the input decoder and the mouse driver state, so the
// library links until their own implementation arrives.
#include "platform/mousedriver.h"
#include "platform/termdecode.h"

namespace platform {

TermDecoder::TermDecoder() = default;
TermDecoder::~TermDecoder() = default;
void TermDecoder::feed(const unsigned char*, size_t, uint64_t) {}
void TermDecoder::tick(uint64_t) {}
// Leaves the event untouched and ends a caller's drain loop at once.
bool TermDecoder::next(TermEvent&) { return false; }
int TermDecoder::pendingTimeoutMs(uint64_t) const { return -1; }

void MouseDriver::setInstalled(bool installed) { installed_ = installed; }
bool MouseDriver::installed() const { return installed_; }
// Gives 0 when no mouse is installed; counts, position and visibility stay as they were.
int MouseDriver::reset() { return installed_ ? 3 : 0; }
void MouseDriver::show() { shown_ = true; }
void MouseDriver::hide() { shown_ = false; }
bool MouseDriver::shown() const { return shown_; }
uint16_t MouseDriver::status(uint16_t& x, uint16_t& y) const {
  // Position and buttons are copied, not consumed, unlike the counts in releases.
  x = x_;
  y = y_;
  return held_;
}
uint16_t MouseDriver::releases(Button b, uint16_t& x, uint16_t& y) {
  const uint16_t n = releaseCount_[b];
  // Reading takes the count: a value of 2 is returned once, then 0 until it grows again. The
  // release position stays.
  releaseCount_[b] = 0;
  x = releaseX_[b];
  y = releaseY_[b];
  return n;
}
void MouseDriver::setXRange(uint16_t min, uint16_t max) { xMin_ = min; xMax_ = max; }
void MouseDriver::setYRange(uint16_t min, uint16_t max) { yMin_ = min; yMax_ = max; }
void MouseDriver::report(const TermEvent&) {}

}  // namespace platform
