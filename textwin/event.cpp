// Keyboard, mouse and the central event loop.

#include "textwin/event.h"

#include <algorithm>
#include <chrono>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/conio.h"
#include "platform/mouse.h"
#include "textwin/buttonbar.h"
#include "textwin/draw.h"
#include "textwin/modulestate.h"
#include "textwin/screen.h"

uint16_t lastkey = 0;
uint16_t dispatchMask = 0;

namespace {

struct HandlerSlot {
  int8_t used = 0;
  Window window = nullptr;
  ButtonBar* bar = nullptr;
  EventHandler fn = nullptr;
};

// Handler slots of evget and the scroll bar's auto-repeat.
struct EventState {
  HandlerSlot slots[kHandlerSlots];
  bool repeatRunning = false;  // a held button on the bar has started the timer
  uint32_t repeatStart = 0;    // clock tick the timer started or last fired
  bool repeated = false;       // it has fired at least once
};
EventState eventState;

// The scroll bar's repeat while a button is held on it, in clock ticks
// (18.2 a second): the first after about half a second, then about every
// 0.1 s (more than this many ticks must have passed).
constexpr uint32_t kRepeatFirstTicks = 9;
constexpr uint32_t kRepeatNextTicks = 1;

// Scroll-bar characters.
constexpr uint8_t kArrowUp = 30, kArrowDown = 31, kTrack = 177, kThumb = 254;

void setPointer(uint16_t x, uint16_t y) {
  mousePointer.x = x;
  mousePointer.y = y;
  mousePointer.col = static_cast<uint8_t>(x / 8 + 1);
  mousePointer.row = static_cast<uint8_t>(y / 8 + 1);
}

void resetRepeat() {
  eventState.repeatRunning = false;
  eventState.repeatStart = 0;
}

bool isHeldCode(uint16_t code) {
  return code == MouseRightHeld || code == MouseMiddleHeld || code == MouseLeftHeld;
}

// How long one pass of evget may sleep on the input when nothing arrives:
// briefly while a button is held (the scroll bar's repeat counts clock
// ticks), longer when idle. Input ends the sleep at once either way.
constexpr int kIdleWaitMs = 50;
constexpr int kHeldWaitMs = 10;

uint16_t keyCode(const platform::keyboard::Key& key) {
  return key.ch != 0 ? key.ch : static_cast<uint16_t>(256 + key.scan);
}

bool buttonHeld() {
  uint16_t x = 0, y = 0;
  return screenState.mouseFlag != 0 && platform::mouseDriver().status(x, y) != 0;
}

// kbpoll for evget: reads the input once per pass (so that a scripted
// press, hold and release are each seen), sleeping up to waitMs.
uint16_t pollInput(int waitMs) {
  if (!platform::keyboard::available()) platform::pumpInput(waitMs);
  if (!platform::keyboard::available()) return 0;
  return keyCode(platform::keyboard::read());
}

}  // namespace

void resetEventState() {
  lastkey = 0;
  dispatchMask = 0;
  eventState = EventState{};
}

uint16_t kbpoll() {
  // keyWaiting reads pending terminal input first (and idles a few ms when
  // there is none).
  if (!platform::conio::keyWaiting()) return 0;
  return keyCode(platform::keyboard::read());
}

namespace {

constexpr platform::MouseDriver::Button kReleaseButton[] = {
    platform::MouseDriver::Left, platform::MouseDriver::Middle, platform::MouseDriver::Right};

// Driver functions 3 and 8..10 on the driver state as it stands. msdriver
// reads pending input first; mspoll relies on evget's kbpoll having done so,
// so that one pass of the loop takes in input once.
uint16_t driverQuery(int fn) {
  platform::MouseDriver& drv = platform::mouseDriver();
  uint16_t x = 0, y = 0, result = 0;
  if (fn == kMsStatus)
    result = drv.status(x, y);
  else
    result = drv.releases(kReleaseButton[fn - kMsLeftReleases], x, y);
  setPointer(x, y);
  return result;
}

}  // namespace

uint16_t msdriver(int fn) {
  switch (fn) {
    case kMsReset: {
      const uint16_t buttons = static_cast<uint16_t>(platform::mouse::reset());
      screenState.mouseFlag = static_cast<uint8_t>(buttons);
      return buttons;
    }
    case kMsShow:
      platform::mouse::show();
      screenState.mouseFlag = 1;
      return 0;
    case kMsHide:
      platform::mouse::hide();
      screenState.mouseFlag = 0;
      return 0;
    case kMsStatus: platform::pumpInput(5); return driverQuery(kMsStatus);
    case kMsLeftReleases:
    case kMsMiddleReleases:
    case kMsRightReleases: platform::pumpInput(0); return driverQuery(fn);
    default: return 0;
  }
}

void mslimit(int mode, int col1, int row1, int col2, int row2) {
  if (mode != kLimitCells) return;
  platform::mouse::setYRange(static_cast<uint16_t>((row1 - 1) * 8),
                             static_cast<uint16_t>((row2 - 1) * 8));
  platform::mouse::setXRange(static_cast<uint16_t>((col1 - 1) * 8),
                             static_cast<uint16_t>((col2 - 1) * 8));
}

uint16_t mspoll() {
  if (screenState.mouseFlag == 0) return 0;
  if (driverQuery(kMsLeftReleases) != 0) return MouseClick;
  if (driverQuery(kMsMiddleReleases) != 0) return MouseMiddleUp;
  if (driverQuery(kMsRightReleases) != 0) return MouseRightUp;
  switch (platform::mouseDriver().wheelNotch()) {
    case -1: return MouseWheelUp;
    case 1: return MouseWheelDown;
    default: break;
  }
  switch (driverQuery(kMsStatus)) {
    case kButtonLeft: return MouseLeftHeld;
    case kButtonMiddle: return MouseMiddleHeld;
    case kButtonRight: return MouseRightHeld;
    default: return 0;
  }
}

uint16_t evget() { return evgetwithin(-1); }

uint16_t evgetwithin(int waitMs) {
  Window caller = windowStack.current;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  uint16_t code = 0;
  for (;;) {
    if (code != 0 && !isHeldCode(code)) return code;
    int wait = buttonHeld() ? kHeldWaitMs : kIdleWaitMs;
    if (waitMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return 0;
      if (left < wait) wait = static_cast<int>(left);
    }
    code = pollInput(wait);
    if (code == 0) code = mspoll();
    if (code == 0) continue;
    if (dispatchMask != MaskSkipSlots) {
      for (HandlerSlot& slot : eventState.slots) {
        if (slot.used <= 0) continue;
        wnselect(slot.window);
        if (windowStack.current != caller && !(dispatchMask & MaskNoSlotScroll))
          code = scrollbar(code);
        if (slot.bar && !(dispatchMask & MaskNoBars)) barevent(&code, slot.bar, slot.window);
        if (slot.fn && !(dispatchMask & MaskNoFunctions)) code = slot.fn(code);
      }
      wnselect(caller);
    }
    code = scrollbar(code);
  }
}

int hkregister(Window window, ButtonBar* bar, EventHandler fn) {
  for (int i = 0; i < kHandlerSlots; ++i) {
    HandlerSlot& slot = eventState.slots[i];
    if (slot.used != 0) continue;
    slot.used = 1;
    slot.window = window;
    slot.bar = bar;
    slot.fn = fn;
    return i;
  }
  return -1;
}

void hkrelease(int slot) {
  if (slot >= 0 && slot < kHandlerSlots) eventState.slots[slot].used = 0;
}

namespace {

// A button held on the track or an arrow (not on the thumb drawn at old):
// nothing at first, then a click after the first wait and after each
// shorter one.
uint16_t heldrepeat() {
  const uint32_t now = platform::ticks();
  if (!eventState.repeatRunning) {
    eventState.repeatRunning = true;
    eventState.repeatStart = now;
    eventState.repeated = false;
  }
  const uint32_t waited = now - eventState.repeatStart;
  if ((eventState.repeated && waited > kRepeatNextTicks) || waited > kRepeatFirstTicks) {
    eventState.repeated = true;
    eventState.repeatStart = now;
    return MouseClick;
  }
  return 0;
}

// The bar's column and the rows of its track (arrows on the rows around it).
struct BarPlace {
  int x, first, last;
};

void drawbar(const BarPlace& b, int thumb) {
  wnline(b.x, b.first, b.last - b.first + 1, kLineDown, kTrack, colourScheme[kSchemeScrollTrack]);
  wnputc(kArrowUp, b.x, b.first - 1, colourScheme[kSchemeScrollArrows]);
  wnputc(kArrowDown, b.x, b.last + 1, colourScheme[kSchemeScrollArrows]);
  wnputc(kThumb, b.x, thumb, colourScheme[kSchemeScrollThumb]);
}

void movethumb(const BarPlace& b, int from, int to) {
  wnputc(kTrack, b.x, from, colourScheme[kSchemeScrollTrack]);
  wnputc(kThumb, b.x, to, colourScheme[kSchemeScrollThumb]);
}

// The thumb follows the pointer, kept on the track, while the left button
// alone is held; returns the row it was let go on.
int dragthumb(const BarPlace& b, int thumb) {
  mslimit(kLimitCells, b.x, b.first, b.x, b.last);
  while (msdriver(kMsStatus) == kButtonLeft) {
    if (mousePointer.row != thumb) {
      movethumb(b, thumb, mousePointer.row);
      thumb = mousePointer.row;
    }
  }
  mslimit(kLimitCells, 1, 1, screenState.columns, screenState.rows);
  while (msdriver(kMsLeftReleases) != 0) {
  }
  return thumb;
}

}  // namespace

uint16_t scrollbar(uint16_t code) {
  Window w = windowStack.current;
  ScreenArea a = screenState.area;
  if (!w || w->vScrollPos == kNoScrollBar || a.bottom - a.top < 4) return code;

  const BarPlace bar{(w->frameType != 0) ? a.right + 1 : a.right, a.top + 1, a.bottom - 1};
  const int prow = mousePointer.row;

  if (code >= MouseRightHeld && code <= MouseClick) {
    bool onBar = mousePointer.col == bar.x && prow >= a.top && prow <= a.bottom;
    if (!onBar || (code != MouseClick && code != MouseLeftHeld)) {
      resetRepeat();
      return code;
    }
  }
  if (code != 0 && code != MouseLeftHeld) resetRepeat();

  int thumb = std::min(bar.first + w->vScrollPos, bar.last);
  int old = bar.first + w->vScrollDrawn;
  const bool whole = old < bar.first || old > bar.last;  // nothing of it drawn yet
  if (whole) old = thumb;

  if (!whole && code == MouseLeftHeld && prow != old) code = heldrepeat();

  if (code == MouseClick) {
    if (prow == a.top) return KeyUp;
    if (prow == a.bottom) return KeyDown;
    if (prow < thumb) return KeyPgUp;
    if (prow > thumb) return KeyPgDn;
    code = 0;
  }

  wnselect(nullptr);
  if (whole)
    drawbar(bar, thumb);
  else if (old != thumb)
    movethumb(bar, old, thumb);
  if (code == MouseLeftHeld && prow == thumb) {
    thumb = dragthumb(bar, thumb);
    code = EvThumbDragged;
  }
  wnselect(w);
  w->vScrollPos = w->vScrollDrawn = static_cast<uint8_t>(thumb - bar.first);
  return code;
}
