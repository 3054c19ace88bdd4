// What the page says of its player (`plugin:mpris|update`), checked: the desktop's media
// controls show it and extrapolate the position between reports.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tolmar::mpris {

inline constexpr const char* kUpdateOp = "plugin:mpris|update";

struct PlayerReport {
  std::string title;  // empty: no track, the player is closed
  std::string artist;
  bool playing = false;
  double position = 0;  // seconds
  double duration = 0;  // seconds; 0 while unknown
  bool can_next = false;
  bool can_previous = false;
  double rate = 1;

  bool has_track() const { return !title.empty(); }
  bool operator==(const PlayerReport&) const = default;
};

// Throws std::invalid_argument naming the operation and the argument that is missing or wrong.
// An absent or null title (with everything else absent) reports a closed player.
PlayerReport parse_player_report(const nlohmann::json& args);

}  // namespace tolmar::mpris
