#pragma once
// The about box's account of where the files of this run came from: the
// bundled data, the user's own places and the settings file.

#include <string>
#include <vector>

// Up to three lines of at most `width` characters ("Data: ...", "Places:
// ...", "Settings: ..."), a path too long for its line cut at its front.
// None when every file is the one beside the program, as in a private copy
// without files of the user's own.
std::vector<std::string> fileplacelines(int width);
