// What the window does when the page's process ends under it (the engine crashed, or the system
// reclaimed its memory): show the page again rather than leave an empty window, without
// restarting a page that keeps taking its process down.
#pragma once

#include <chrono>
#include <optional>

namespace tolmar {

class PageRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Action {
    reload,      // the screen the user was on
    start_page,  // it ended again soon after being reloaded
    give_up,     // the start page ends too: stop before it loops
  };

  // Ends closer together than this count as one page failing again.
  static constexpr Clock::duration kSoon = std::chrono::seconds(10);

  Action after_end(Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_;
  int soon_in_a_row_ = 0;
};

}  // namespace tolmar
