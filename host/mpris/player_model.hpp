// The player as the desktop's media controls see it: the page's last report, the track's
// identity, and the position carried on between reports at the reported rate (the page reports
// changes, not every tick). Property values are GVariants of the Player interface's types.
#pragma once

#include <glib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mpris/player_report.hpp"

namespace tolmar::mpris {

inline constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

class PlayerModel {
 public:
  struct Change {
    std::vector<std::string> properties;  // changed Player properties, Position aside
    std::optional<std::int64_t> seeked;   // µs: the position jumped within the same track
  };

  // `now_us` on a monotonic clock (g_get_monotonic_time in the host).
  Change apply(const PlayerReport& report, std::int64_t now_us);

  const PlayerReport& report() const { return report_; }
  // An object path that changes with the track; kNoTrack without one.
  std::string track_id() const;
  std::int64_t length_us() const;
  std::int64_t position_us(std::int64_t now_us) const;

  // A new floating value of the Player property `name`, or nullptr for a name it does not have.
  GVariant* property(std::string_view name, std::int64_t now_us) const;
  static const std::vector<std::string>& property_names();

 private:
  PlayerReport report_;
  unsigned track_number_ = 0;
  std::int64_t reported_at_us_ = 0;
};

}  // namespace tolmar::mpris
