// The developer override that shortens the sleep timer's minutes: only a sane whole number counts.
#include <gtest/gtest.h>

#include "config/config.hpp"

namespace tolmar {
namespace {

TEST(Config, SleepMinuteTakesOnlyAWholeNumberUpToAMinute) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},   {"250", 250}, {"1", 1},   {"60000", 60000}, {"60001", 0},  {"0", 0},
      {"-5", 0}, {"2.5", 0},   {"12a", 0}, {" 30", 0},       {"999999", 0},
  };
  for (const auto& [text, ms] : cases) EXPECT_EQ(sleep_minute_ms_of(text), ms) << text;
}

}  // namespace
}  // namespace tolmar
