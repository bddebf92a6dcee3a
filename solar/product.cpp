#include "solar/product.h"

namespace product {

const char kVersion[] = "1.2";
const char kMaker[] = "The Dawnix Project";
const char kCopyrightYear[] = "2026";

}  // namespace product
