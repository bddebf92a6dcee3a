#include "platform/mousedriver.h"

#include <algorithm>

namespace platform {

namespace {

constexpr uint16_t kCell = 8;  // driver units per character cell
constexpr uint16_t kScreenXMax = 79 * kCell;
constexpr uint16_t kScreenYMax = 24 * kCell;

uint16_t buttonBit(int button) { return static_cast<uint16_t>(1u << button); }

uint16_t toUnits(int16_t cell) {
  return static_cast<uint16_t>(std::clamp<int>(cell, 0, 0xFFFF / kCell) * kCell);
}

}  // namespace

void MouseDriver::setInstalled(bool installed) { installed_ = installed; }
bool MouseDriver::installed() const { return installed_; }

int MouseDriver::reset() {
  if (!installed_) return 0;
  shown_ = false;
  xMin_ = 0, xMax_ = kScreenXMax, yMin_ = 0, yMax_ = kScreenYMax;
  // A reset driver puts the pointer in the middle of the screen.
  x_ = 40 * kCell, y_ = 12 * kCell;
  held_ = 0;
  wheel_ = 0;
  std::fill(std::begin(releaseCount_), std::end(releaseCount_), 0);
  std::fill(std::begin(releaseX_), std::end(releaseX_), 0);
  std::fill(std::begin(releaseY_), std::end(releaseY_), 0);
  return 3;
}

void MouseDriver::show() { shown_ = true; }
void MouseDriver::hide() { shown_ = false; }
bool MouseDriver::shown() const { return shown_; }

uint16_t MouseDriver::status(uint16_t& x, uint16_t& y) const {
  x = x_;
  y = y_;
  return held_;
}

uint16_t MouseDriver::releases(Button b, uint16_t& x, uint16_t& y) {
  // As a PC driver does, the position is that of the last release even when
  // there has been none since the previous query.
  uint16_t count = releaseCount_[b];
  releaseCount_[b] = 0;
  x = releaseX_[b];
  y = releaseY_[b];
  return count;
}

void MouseDriver::setXRange(uint16_t min, uint16_t max) {
  xMin_ = std::min(min, max);
  xMax_ = std::max(min, max);
  x_ = std::clamp(x_, xMin_, xMax_);
}

void MouseDriver::setYRange(uint16_t min, uint16_t max) {
  yMin_ = std::min(min, max);
  yMax_ = std::max(min, max);
  y_ = std::clamp(y_, yMin_, yMax_);
}

int MouseDriver::wheelNotch() {
  if (wheel_ == 0) return 0;
  const int notch = wheel_ < 0 ? -1 : 1;
  wheel_ = static_cast<int16_t>(wheel_ - notch);
  return notch;
}

void MouseDriver::report(const TermEvent& ev) {
  if (!installed_ || ev.kind != TermEvent::Mouse) return;
  // The terminal reports where the pointer is; the ranges keep it inside,
  // as they would hold a real pointer at their edge.
  x_ = std::clamp(toUnits(ev.col), xMin_, xMax_);
  y_ = std::clamp(toUnits(ev.row), yMin_, yMax_);
  if (ev.wheel != 0) {
    wheel_ = static_cast<int16_t>(std::clamp(wheel_ + ev.wheel, -0x7FFF, 0x7FFF));
    return;
  }
  if (ev.button < Left || ev.button > Middle) {
    // Motion with no button down: any release we missed has happened.
    if (ev.motion) held_ = 0;
    return;
  }
  uint16_t bit = buttonBit(ev.button);
  if (ev.released) {
    held_ &= static_cast<uint16_t>(~bit);
    if (releaseCount_[ev.button] < 0xFFFF) ++releaseCount_[ev.button];
    releaseX_[ev.button] = x_;
    releaseY_[ev.button] = y_;
  } else if (ev.pressed || ev.motion) {
    // Motion with a button means it is held, even if its press was missed.
    held_ |= bit;
  }
}

}  // namespace platform
