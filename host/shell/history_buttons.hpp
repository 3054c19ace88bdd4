// The mouse's back and forward buttons (X buttons 8 and 9). WebKitGTK gives the page no way to
// tell them apart (both arrive as a button-less press), so the host tells the page itself, as the
// event "history_button" with { "direction": -1 } for back and { "direction": 1 } for forward.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "core/event_sink.hpp"

namespace tolmar {

inline constexpr const char* kHistoryButtonEvent = "history_button";

// -1 for the back button, +1 for the forward one, nothing for any other.
std::optional<int> history_direction(guint button);

// `sink` outlives the view.
void forward_history_buttons(WebKitWebView* view, EventSink& sink);

}  // namespace tolmar
