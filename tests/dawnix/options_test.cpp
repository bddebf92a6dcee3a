// The command line of dawnix and its usage text.
#include "dawnix/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// An argument is scanned for letters in either case: "xbx" and "/B" both turn the BIOS flag on,
// and the unlisted "z" changes nothing. C beats M in both orders, so "mc" and "CM" give 19. A
// second argument asks for the usage text, whatever its letters.
TEST(OptionsTest, LettersAnywhereInOneArgument) {
  struct Case {
    std::vector<const char*> args;
    bool usage, bios;
    int adapter;
  } cases[] = {
      {{}, false, false, 24},     {{"b"}, false, true, 24},     {{"/B"}, false, true, 24},
      {{"xbx"}, false, true, 24}, {{"m"}, false, false, 23},    {{"/c"}, false, false, 19},
      {{"mc"}, false, false, 19}, {{"CM"}, false, false, 19},   {{"h"}, true, false, 24},
      {{"/?"}, true, false, 24},  {{"b", "c"}, true, true, 24}, {{"z"}, false, false, 24},
  };
  for (const Case& c : cases) {
    Options o = parseoptions(static_cast<int>(c.args.size()), c.args.data());
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.usage, c.usage) << what;
    // Where usage is expected the other two fields go unchecked, so their values in those rows
    // prove nothing.
    if (!c.usage) {
      EXPECT_EQ(o.biosVideo, c.bios) << what;
      EXPECT_EQ(o.adapterRequest, c.adapter) << what;
    }
  }
}

TEST(OptionsTest, UsageTextLines) {
  std::string text = usagetext();
  // The banner ends in CR LF but the lines after it in LF CR, so the first match is the banner's
  // end.
  std::size_t eol = text.find("\r\n");
  ASSERT_NE(eol, std::string::npos);
  std::string banner = text.substr(0, eol);
  EXPECT_NE(banner.find("DAWNIX"), std::string::npos);
  EXPECT_NE(banner.find("1.2"), std::string::npos);
  EXPECT_NE(banner.find("The Dawnix Project"), std::string::npos);
  EXPECT_EQ(text.substr(eol + 2),
            "Usage:\n\r"
            "   DAWNIX  { options }\n\r"
            "     Options:  B = Use Bios Video\n\r"
            "               M = Force Monochrome\n\r"
            "               C = Force Color\n\r");
}
