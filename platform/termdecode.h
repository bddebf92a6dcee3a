#pragma once
// Turns the bytes a terminal sends into PC keyboard codes and mouse reports.
//
// The decoder is a pure object: it is fed bytes with the time they arrived and
// hands back events; it never reads a terminal itself, so it is tested from a
// table of byte strings. A lone Esc is held back until either more bytes show
// that it starts a sequence (or an Alt prefix) or kEscTimeoutMs have passed.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct TermEvent {
  enum Kind : uint8_t { Key, Mouse };
  Kind kind = Key;
  // Key: the pair the keyboard BIOS returns (character, scan code); for an
  // extended key the character is 0 and the scan code tells the key.
  uint8_t ch = 0;
  uint8_t scan = 0;
  // Mouse: button 0 left, 1 right, 2 middle; -1 with motion and no button held.
  int8_t button = -1;
  bool pressed = false;   // button went down
  bool released = false;  // button went up
  bool motion = false;    // pointer moved (with or without a button held)
  int8_t wheel = 0;       // the wheel: -1 a notch up, 1 a notch down (no button)
  int16_t col = 0;        // 0-based terminal cell of the pointer
  int16_t row = 0;
};

class TermDecoder {
 public:
  static constexpr int kEscTimeoutMs = 50;

  // Adds bytes that arrived at time nowMs (any monotonic millisecond clock).
  void feed(const unsigned char* bytes, size_t n, uint64_t nowMs);
  // Lets time pass with no input: a held lone Esc becomes a key once its
  // timeout has run out.
  void tick(uint64_t nowMs);
  // Takes the next decoded event; false when none is ready.
  bool next(TermEvent& out);
  // Milliseconds until tick() could produce an event from held bytes, or -1
  // when nothing is held (so a caller can sleep on its input descriptor).
  int pendingTimeoutMs(uint64_t nowMs) const;

 private:
  // The parser's state lives in termdecode.cpp.
  struct State;
  std::unique_ptr<State> state_;

 public:
  TermDecoder();
  ~TermDecoder();
  TermDecoder(const TermDecoder&) = delete;
  TermDecoder& operator=(const TermDecoder&) = delete;
};

}  // namespace platform
