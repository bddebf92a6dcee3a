#pragma once
// Names and version shown by both programs (banners, about box, page footers).

namespace product {

extern const char kVersion[];        // "1.2"
extern const char kMaker[];          // "The Dawnix Project"
extern const char kCopyrightYear[];  // "2026"

}  // namespace product
