#pragma once
// The backend on a real terminal through ncursesw.

#include "platform/backend.h"

namespace platform {

Backend& terminalBackend();

}  // namespace platform
