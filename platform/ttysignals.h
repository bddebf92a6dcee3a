#pragma once
// The terminal backend's signal handling: every signal whose default action
// ends the process gives the terminal back first and then takes its course;
// a stop (SIGTSTP, also sent for Ctrl+Z) gives the terminal back, stops, and
// on continuing takes the terminal again and asks for a full redraw; a
// resized terminal is noted for the next flush.
//
// The handlers only write prepared byte strings and set terminal modes, all
// with async-signal-safe calls; drawing again is left to the program.

#include <termios.h>

#include <string>

namespace platform::ttysignals {

// Notes the actions the signals have now, before curses adds its own, and
// takes SIGTSTP over (so that curses leaves it to us).
void prepare();
// Installs the handlers. `leave` gives the terminal back (mouse off, normal
// cursor and attributes, main screen), `reenter` takes it again after a stop
// (alternate screen, mouse on); `saved` and `raw` are the terminal modes of
// the user and of the program.
void arm(const std::string& leave, const std::string& reenter, const struct termios& saved,
         const struct termios& raw);
// Puts every action back as prepare() found it; safe to call more than once.
void disarm();

// True when stops are ours to handle (SIGTSTP was not ignored at start).
bool canSuspend();
// Stops the program's process group as Ctrl+Z does in the terminal's normal
// mode; returns once continued.
void suspend();

// True once after the program was continued (the screen is to be drawn
// anew) or the terminal was resized.
bool takeContinued();
bool takeResized();
bool resizePending();

}  // namespace platform::ttysignals
