#pragma once
// How the display is shown and input is read: one small interface, two
// implementations (terminal, memory). The memory backend serves until a
// program asks for the terminal; the chosen backend starts only when the
// program first sets up its screen.

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // Takes over the output device. A backend that cannot start says so in one
  // line on standard error and ends the program with status 1.
  virtual void start() = 0;
  // Gives the device back as it was; safe to call more than once.
  virtual void stop() = 0;
  // Brings what the user sees up to date with the display (changed cells and
  // the cursor only).
  virtual void flush() = 0;
  // Reads pending input into the keyboard queue and the mouse driver. When
  // nothing is pending it may wait up to waitMs for input to arrive.
  virtual void pump(int waitMs) = 0;
  // The speaker: start and stop a tone.
  virtual void tone(unsigned hz) = 0;
  virtual void silence() = 0;
  // Waits ms milliseconds with the screen up to date.
  virtual void delay(unsigned ms) = 0;
};

// Selects the backend used from now on (before the screen starts).
// useTerminalBackend lives with the terminal backend, in a library of its
// own that only the programs drawing on a terminal link (ncurses with it).
void useTerminalBackend();
void useMemoryBackend();
void useBackend(Backend& chosen);
Backend& backend();

// Starts the selected backend once; later calls do nothing.
void startScreen();
// Gives the device back (at the end of the program and before console messages).
void stopScreen();
bool screenStarted();

// Reads pending input (after bringing the screen up to date), waiting up to
// waitMs when nothing is pending.
void pumpInput(int waitMs);

// The backend in use until a program selects one: the memory backend
// (defined beside it, in memorybackend.cpp).
Backend& defaultBackend();

}  // namespace platform
