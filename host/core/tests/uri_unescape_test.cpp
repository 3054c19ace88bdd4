/*
 * Checks that percent escapes decode to raw bytes, and that cut-off escapes, non-hex digits and
 * NUL bytes, escaped or literal, give no result.
 */
#include "core/uri_unescape.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(UriUnescape, DecodesOrRefuses) {
  EXPECT_EQ(uri_unescape("a%20b%2Fc"), "a b/c");
  EXPECT_EQ(uri_unescape("%C3%A9"), "\xC3\xA9");
  EXPECT_EQ(uri_unescape(""), "");
  EXPECT_FALSE(uri_unescape("a%2"));
  EXPECT_FALSE(uri_unescape("a%g0"));
  EXPECT_FALSE(uri_unescape("a%00b"));
  EXPECT_FALSE(uri_unescape(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace tolmar
