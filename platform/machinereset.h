#pragma once
// The whole machine back to its power-on state, for tests: above every
// module it resets, so that none of them needs to know the others.

namespace platform {

// Display, adapter, BIOS, console, keyboard, mouse and clock as at power-on,
// on the memory backend.
void resetMachine();

}  // namespace platform
