/*
 * Checks that SemVer orders versions by precedence and that parse gives an empty result, not an
 * exception, for text that is no version.
 */
#include "services/semver.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(SemVer, OrdersByPrecedence) {
  // Each is lower than the next.
  const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                           "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                           "1.0.0-rc.1",  "1.0.0",         "1.1.3",
                           "1.1.10",      "1.2.0",         "2.0.0",
                           "10.0.0"};
  // Comparing neighbours is enough for an ordered list. Numeric parts count as numbers: beta.2 is
  // below beta.11, and 1.1.3 is below 1.1.10.
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    const auto a = SemVer::parse(ordered[i]), b = SemVer::parse(ordered[i + 1]);
    ASSERT_TRUE(a && b) << ordered[i] << " " << ordered[i + 1];
    EXPECT_LT(*a, *b) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(*b, *a);
  }
  // A leading "v" is accepted and build metadata does not affect equality.
  EXPECT_EQ(*SemVer::parse("v1.2.0+build.5"), *SemVer::parse("1.2.0"));
  EXPECT_EQ(SemVer::parse("1.2.0-rc.1")->to_string(), "1.2.0-rc.1");
}

TEST(SemVer, RefusesWhatIsNotAVersion) {
  // Among the refused are a leading zero, an empty pre-release part and a trailing space.
  for (const char* text :
       {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-a..b", "-1.2.3", "1.2.3 "})
    EXPECT_FALSE(SemVer::parse(text)) << text;
}

}  // namespace
}  // namespace tolmar
