// The one window, "main", and the setup hook's sizing step.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "config/config.hpp"

namespace tolmar {

// `icon_name`: the installed icon's theme name, the application identifier.
GtkWidget* create_main_window(const WindowConfig& window, const std::string& icon_name);

// Sizes the window to 90 % of the primary monitor, sets that as its minimum and places it from the
// desktop origin. Without a primary monitor the configured size stays. Prints what it did.
void size_main_window(GtkWindow* window);

}  // namespace tolmar
