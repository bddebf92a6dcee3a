#pragma once
// One reset for all of the toolkit's state, as platform::resetMachine is for
// the machine below it: the screen state and active colour scheme, the window
// stack, the event loop's handler slots, pointer, lastkey and dispatch mask,
// the field masks and insert mode, and the progress box. Everything goes back
// to the values the program starts with; open windows are forgotten, not
// closed (their cells belong to a screen that the machine's reset clears).

void resetToolkit();
