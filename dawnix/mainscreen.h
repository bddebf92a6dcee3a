#pragma once
// The main screen: date, place and the day's sun times in one window.

// Runs until Esc, or until the about screen returns with a restart pending.
void mainscreen();

// Shows the location fields again (after a city or zone was applied).
void drawlocation();

// The window's title line and the maker's address line.
extern const char kTitleLine[];
extern const char kAddressLine[];
