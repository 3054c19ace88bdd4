/*
 * Picks the next recovery step from how quickly page ends follow one another.
 */
#include "shell/page_recovery.hpp"

namespace tolmar {

PageRecovery::Action PageRecovery::after_end(Clock::time_point now) {
  // Ends at 0 s, 5 s and 12 s give reload, start_page and give_up; a gap of 10 s or more resets
  // the count.
  soon_in_a_row_ = last_ && now - *last_ < kSoon ? soon_in_a_row_ + 1 : 0;
  last_ = now;
  if (soon_in_a_row_ == 0) return Action::reload;
  if (soon_in_a_row_ == 1) return Action::start_page;
  return Action::give_up;
}

}  // namespace tolmar
