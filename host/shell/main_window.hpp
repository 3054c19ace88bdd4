// The one window, "main", and the setup hook's sizing step.
#pragma once

#include <gtk/gtk.h>

#include "config/config.hpp"

namespace tolmar {

GtkWidget* create_main_window(const WindowConfig& window);

// Sizes the window to 90 % of the primary monitor, sets that as its minimum and places it from the
// desktop origin. Without a primary monitor the configured size stays. Prints what it did.
void size_main_window(GtkWindow* window);

}  // namespace tolmar
