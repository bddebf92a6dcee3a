/*
 * Plays a queue of scripted events into the keyboard and the mouse driver, one per pump, in the
 * order they were appended.
 */
#include "platform/memorybackend.h"

#include "platform/bios.h"
#include "platform/mouse.h"

namespace platform {

void MemoryBackend::pump(int /*waitMs*/) {
  if (script_.empty()) {
    if (onEnd_) onEnd_();
    return;
  }
  // Copied, not referenced, because pop_front destroys the element before it is used.
  const TermEvent ev = script_.front();
  script_.pop_front();
  if (ev.kind == TermEvent::Key)
    keyboard::push(ev.ch, ev.scan);
  else
    mouseDriver().report(ev);
}

void MemoryBackend::script(std::initializer_list<TermEvent> events) {
  for (const TermEvent& ev : events) script_.push_back(ev);
}

void MemoryBackend::push(const TermEvent& ev) { script_.push_back(ev); }

void MemoryBackend::pushKey(uint8_t ch, uint8_t scan) {
  TermEvent ev;
  ev.kind = TermEvent::Key;
  ev.ch = ch;
  ev.scan = scan;
  script_.push_back(ev);
}

MemoryBackend& memoryBackend() {
  // Built on first use, so static initialisers elsewhere can already call this.
  static MemoryBackend b;
  return b;
}

Backend& defaultBackend() { return memoryBackend(); }

void useMemoryBackend() { useBackend(memoryBackend()); }

}  // namespace platform
