// The two interfaces the player is published with, as D-Bus introspection data.
#pragma once

#include <gio/gio.h>

namespace tolmar::mpris {

inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Parsed once and kept for the process's life.
GDBusInterfaceInfo* root_interface_info();
GDBusInterfaceInfo* player_interface_info();

}  // namespace tolmar::mpris
