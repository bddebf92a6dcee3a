#pragma once
// The setup screen: the ten display settings of ConfigBlock.

#include "textwin/field.h"

// Edits the settings; F2 stores them and sets program.restartPending, Esc
// leaves everything as it was.
void setupscreen();

// The form's check after each field: 0 accepts, non-zero rejects.
int checksetup(int field, Form* form);
