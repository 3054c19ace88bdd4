// Where the user's session bus is, found the way D-Bus libraries look before they fall back on
// starting a bus of their own: the media controls never start one, since no desktop listens on
// a bus the program itself started (and a test run would be left with its daemon).
#pragma once

#include <optional>
#include <string>

namespace tolmar::mpris {

// DBUS_SESSION_BUS_ADDRESS when set, else $XDG_RUNTIME_DIR/bus when it is a socket of this
// user's; nothing otherwise.
std::optional<std::string> session_bus_address();

}  // namespace tolmar::mpris
