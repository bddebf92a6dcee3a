#pragma once
// A file to remove should the program end before it is done with it: the
// temporary file a save writes before that file takes the real one's place.
//
// The handlers of the signals that end the program call removeExitFile; it
// does nothing but unlink(2) the stored path, which is async-signal-safe, so
// a signal in the middle of a save leaves no temporary file behind. One file
// at a time; setting a new one replaces the old.

namespace platform {

// Remembers `path`. False, with nothing remembered, when it is longer than
// the room kept for it (a path the system would refuse anyway).
bool setExitFile(const char* path);
// Forgets the file: it has been renamed into place or removed.
void clearExitFile();
// Removes the remembered file, if any, and forgets it. Async-signal-safe.
void removeExitFile();

}  // namespace platform
