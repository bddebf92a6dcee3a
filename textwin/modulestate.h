#pragma once
// Each toolkit module's reset of its own state; resetToolkit calls them all.
// Not for the programs: they use textwin/reset.h.

void resetScreenState();   // screen.cpp
void resetWindowState();   // window.cpp
void resetEventState();    // event.cpp
void resetInputState();    // input.cpp
void resetFieldState();    // field.cpp
void resetMessageState();  // message.cpp
