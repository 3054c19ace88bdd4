// What a call of the desktop's media controls asks of the page's player: the "media-control"
// event the page acts on (seconds, as the page counts), or nothing when the player cannot do it.
#pragma once

#include <glib.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/command_outcome.hpp"
#include "mpris/player_model.hpp"

namespace tolmar::mpris {

inline constexpr const char* kMediaControlEvent = "media-control";

struct MediaCommand {
  std::string action;  // play_pause, play, pause, stop, next, previous, seek, set_position
  std::optional<double> offset;    // seek: seconds forward (negative: back)
  std::optional<double> position;  // set_position: seconds from the start

  Json payload() const;
  bool operator==(const MediaCommand&) const = default;
};

// The Player interface's method `method` called with `parameters` (its D-Bus arguments), as the
// player stands in `model`. Nothing when it has no effect: no track, no next track, a position
// for another track or outside this one.
std::optional<MediaCommand> player_command(std::string_view method, GVariant* parameters,
                                           const PlayerModel& model);

}  // namespace tolmar::mpris
