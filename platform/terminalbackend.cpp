#include "platform/terminalbackend.h"

#include "platform/memorybackend.h"

namespace platform {

Backend& terminalBackend() { return memoryBackend(); }

}  // namespace platform
