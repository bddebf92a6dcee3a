/*
 * Pins the version and maker strings by content; changing either fails here.
 */
#include "solar/product.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Product, VersionAndMaker) {
  EXPECT_STREQ(product::kVersion, "1.2");
  EXPECT_STREQ(product::kMaker, "The Dawnix Project");
}
