#include "startup/window_sizing.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

struct Case {
  std::int64_t w, h;
  WindowPlacement expected;
};

TEST(WindowSizing, NinetyPercentCentredFromTheOrigin) {
  const Case cases[] = {
      {1920, 1080, {1728, 972, 96, 54}},
      {1366, 768, {1229, 691, 68, 38}},  // 1229.4 / 691.2 truncated; 137/2 and 77/2 truncated
      {3840, 2160, {3456, 1944, 192, 108}},
      {1024, 576, {921, 518, 51, 29}},
      {1, 1, {0, 0, 0, 0}},  // a half pixel of margin rounds down to 0
      {0, 0, {0, 0, 0, 0}},
      {-100, -50, {0, 0, 0, 0}},  // nonsense from a broken display server: clamped, never negative
  };
  for (const auto& c : cases) {
    const auto p = place_window(c.w, c.h);
    EXPECT_EQ(p.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(p.height, c.expected.height) << c.w << "x" << c.h;
    EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tolmar
