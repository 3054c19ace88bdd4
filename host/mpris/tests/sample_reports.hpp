// A sermon playing 10 s in, as the page reports it: the tests' common starting point.
#pragma once

#include "mpris/player_report.hpp"

namespace tolmar::mpris::testing {

inline const PlayerReport kSermonPlaying{.title = "12 : The vigil",
                                         .artist = "Tolmar",
                                         .playing = true,
                                         .position = 10,
                                         .duration = 1200,
                                         .can_next = true,
                                         .can_previous = true};

}  // namespace tolmar::mpris::testing
