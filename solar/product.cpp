#include "solar/product.h"

#ifndef DAWN_VERSION
#error "DAWN_VERSION comes from the project version of the build"
#endif

namespace product {

const char kVersion[] = DAWN_VERSION;  // the CMake project version
const char kMaker[] = "The Dawnix Project";
const char kCopyrightYear[] = "2026";

}  // namespace product
