#pragma once
// F1 on the main screen: who made the program, and the way to the setup screen.

void aboutbox();

// The six lines of the box.
extern const char* const kAboutLines[6];
