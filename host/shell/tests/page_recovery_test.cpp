#include "shell/page_recovery.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(PageRecovery, ReloadsThenFallsBackToTheStartPageThenStopsWhenEndsComeSoon) {
  using enum PageRecovery::Action;
  using std::chrono::seconds;
  const PageRecovery::Clock::time_point t0{};
  struct Step {
    seconds at;
    PageRecovery::Action action;
  };
  const Step steps[] = {
      {seconds(100), reload},      // first end
      {seconds(200), reload},      // long after: again the screen the user was on
      {seconds(205), start_page},  // soon after the reload
      {seconds(209), give_up},     // the start page ends too
      {seconds(215), give_up},     // still in a row
      {seconds(400), reload},      // a quiet spell starts over
      {seconds(410), reload},      // exactly the window apart is not "soon"
  };
  PageRecovery recovery;
  for (const auto& [at, action] : steps)
    EXPECT_EQ(recovery.after_end(t0 + at), action) << at.count();
}

}  // namespace
}  // namespace tolmar
