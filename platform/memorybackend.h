#pragma once
// The backend that shows nothing. Its input is a script of terminal events
// (keys and mouse reports) handed out one per read of the input, so that a
// press, a held button and a release are each seen by a polling loop.

#include <cstddef>
#include <deque>
#include <functional>

#include "platform/backend.h"
#include "platform/termdecode.h"

namespace platform {

class MemoryBackend : public Backend {
 public:
  void start() override {}
  void stop() override {}
  void flush() override {}
  void pump(int waitMs) override;
  void tone(unsigned hz) override { lastTone_ = hz; }
  void silence() override { lastTone_ = 0; }
  void delay(unsigned ms) override { delayed_ += ms; }  // no real waiting in tests

  // Appends events to the script.
  void script(std::initializer_list<TermEvent> events);
  void push(const TermEvent& ev);
  // A key as the keyboard BIOS gives it.
  void pushKey(uint8_t ch, uint8_t scan);
  size_t pending() const { return script_.size(); }
  void clear() { script_.clear(); }
  // Called whenever input is read while the script is empty (a test may end
  // a loop that would otherwise wait forever).
  void onScriptEnd(std::function<void()> fn) { onEnd_ = std::move(fn); }
  unsigned lastTone() const { return lastTone_; }
  unsigned long delayedMs() const { return delayed_; }

 private:
  std::deque<TermEvent> script_;
  std::function<void()> onEnd_;
  unsigned lastTone_ = 0;
  unsigned long delayed_ = 0;
};

MemoryBackend& memoryBackend();

}  // namespace platform
