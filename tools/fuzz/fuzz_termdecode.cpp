// The terminal input decoder fed random bytes in random pieces at random
// times, with ticks and reads in between. Events must be well formed, the
// pending timeout must mean what it says, and when no gap reaches the Esc
// timeout the pieces must decode exactly as the whole input fed at once.
// The mouse reports go on to the mouse driver, inside random pointer ranges.

#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "platform/mousedriver.h"
#include "platform/termdecode.h"

using platform::MouseDriver;
using platform::TermDecoder;
using platform::TermEvent;

namespace {

constexpr int kTimeout = TermDecoder::kEscTimeoutMs;

bool same(const TermEvent& a, const TermEvent& b) {
  return a.kind == b.kind && a.ch == b.ch && a.scan == b.scan && a.button == b.button &&
         a.pressed == b.pressed && a.released == b.released && a.motion == b.motion &&
         a.col == b.col && a.row == b.row && a.wheel == b.wheel;
}

struct Ranges {
  uint16_t xMin, xMax, yMin, yMax;
};

void drain(TermDecoder& decoder, std::vector<TermEvent>& events, MouseDriver* mouse = nullptr,
           const Ranges* ranges = nullptr) {
  TermEvent ev;
  while (decoder.next(ev)) {
    if (mouse) {
      mouse->report(ev);
      uint16_t x = 0, y = 0;
      uint16_t held = mouse->status(x, y);
      FUZZ_CHECK((held & ~7u) == 0);
      FUZZ_CHECK(x >= ranges->xMin && x <= ranges->xMax && y >= ranges->yMin && y <= ranges->yMax);
      if (ev.kind == TermEvent::Mouse && ev.released) {
        auto button = ev.button == 0   ? MouseDriver::Left
                      : ev.button == 1 ? MouseDriver::Right
                                       : MouseDriver::Middle;
        uint16_t rx = 0, ry = 0;
        FUZZ_CHECK(mouse->releases(button, rx, ry) >= 1 && rx == x && ry == y);
      }
    }
    if (ev.kind == TermEvent::Mouse) {
      FUZZ_CHECK(ev.button >= -1 && ev.button <= 2);
      FUZZ_CHECK(ev.col >= 0 && ev.row >= 0);
      if (ev.wheel != 0) {
        // A wheel notch: one step, no button and nothing else.
        FUZZ_CHECK(ev.wheel == -1 || ev.wheel == 1);
        FUZZ_CHECK(ev.button == -1 && !ev.pressed && !ev.released && !ev.motion);
      } else {
        FUZZ_CHECK(int(ev.pressed) + int(ev.released) + int(ev.motion) == 1);
        FUZZ_CHECK(ev.button >= 0 || ev.motion);
      }
    } else {
      FUZZ_CHECK(ev.kind == TermEvent::Key);
    }
    events.push_back(ev);
  }
}

// Lets the decoder reach `now` through tick, checking the pending timeout.
void advance(TermDecoder& decoder, uint64_t now) {
  int pending = decoder.pendingTimeoutMs(now);
  FUZZ_CHECK(pending >= -1 && pending <= kTimeout);
  decoder.tick(now);
  if (pending == 0) FUZZ_CHECK(decoder.pendingTimeoutMs(now) == -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Short gaps only (always below the timeout), or any gaps.
  bool shortGaps = in.ConsumeBool();
  TermDecoder pieces;
  std::vector<TermEvent> piecesEvents;
  std::vector<unsigned char> all;
  uint64_t now = in.ConsumeIntegral<uint32_t>();
  uint64_t lastFed = now;  // an empty piece is no input and restarts no timeout
  MouseDriver mouse;
  mouse.setInstalled(true);
  mouse.reset();
  uint16_t x1 = in.ConsumeIntegral<uint16_t>(), x2 = in.ConsumeIntegral<uint16_t>();
  uint16_t y1 = in.ConsumeIntegral<uint16_t>(), y2 = in.ConsumeIntegral<uint16_t>();
  mouse.setXRange(x1, x2);
  mouse.setYRange(y1, y2);
  Ranges ranges{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};

  while (in.remaining_bytes() > 0) {
    int since = static_cast<int>(now - lastFed);
    int gap = shortGaps ? in.ConsumeIntegralInRange(0, kTimeout - 1 - since)
                        : in.ConsumeIntegralInRange(0, 3 * kTimeout);
    size_t length = in.ConsumeIntegralInRange<size_t>(0, 24);
    std::vector<unsigned char> piece = in.ConsumeBytes<unsigned char>(length);
    if (in.ConsumeBool()) {
      // A tick part way through the gap, then the bytes.
      advance(pieces, now + static_cast<uint64_t>(gap / 2));
    }
    now += static_cast<uint64_t>(gap);
    pieces.feed(piece.data(), piece.size(), now);
    all.insert(all.end(), piece.begin(), piece.end());
    if (!piece.empty()) lastFed = now;
    int pending = pieces.pendingTimeoutMs(now);
    FUZZ_CHECK(pending >= -1 && pending <= kTimeout);
    if (in.ConsumeBool()) drain(pieces, piecesEvents, &mouse, &ranges);
  }
  // Time runs out on whatever is still held.
  now += kTimeout;
  advance(pieces, now);
  FUZZ_CHECK(pieces.pendingTimeoutMs(now) == -1);
  drain(pieces, piecesEvents, &mouse, &ranges);

  if (shortGaps) {
    TermDecoder whole;
    std::vector<TermEvent> wholeEvents;
    whole.feed(all.data(), all.size(), 0);
    advance(whole, kTimeout);
    drain(whole, wholeEvents);
    FUZZ_CHECK(wholeEvents.size() == piecesEvents.size());
    for (size_t i = 0; i < wholeEvents.size(); ++i)
      FUZZ_CHECK(same(wholeEvents[i], piecesEvents[i]));
  }
  return 0;
}
