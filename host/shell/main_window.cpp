/*
 * Builds the toplevel window from its configuration, then fits it to a monitor once a display can
 * be asked. The two steps are separate: the first sets a default size, which stays if the second
 * finds no monitor and returns early.
 */
#include "shell/main_window.hpp"

#include <iostream>

#include "startup/window_sizing.hpp"

namespace tolmar {

GtkWidget* create_main_window(const WindowConfig& config, const std::string& icon_name) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, config.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), config.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  gtk_window_set_icon_name(GTK_WINDOW(window), icon_name.c_str());
  return window;
}

void size_main_window(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
  // X servers without a configured primary output (Xvfb among them) still have a first monitor.
  if (monitor == nullptr && display != nullptr && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) {
    std::cout << "No primary monitor reported; keeping the configured window size" << std::endl;
    return;
  }
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  // The reported geometry is in logical pixels, so 1920x1080 at scale 2 goes to place_window as
  // 3840x2160 and its answer is divided by 2 again. The lower bound of 1 keeps those divisions
  // valid.
  const int scale = std::max(1, gdk_monitor_get_scale_factor(monitor));
  const auto placement = place_window(static_cast<std::int64_t>(geometry.width) * scale,
                                      static_cast<std::int64_t>(geometry.height) * scale);

  // GTK speaks logical pixels; the placement is in physical ones.
  const int width = static_cast<int>(placement.width / static_cast<unsigned>(scale));
  const int height = static_cast<int>(placement.height / static_cast<unsigned>(scale));
  // GTK refuses a size below 1, which the integer division could yield for a tiny placement.
  gtk_window_resize(window, std::max(1, width), std::max(1, height));
  GdkGeometry hints{};
  hints.min_width = width;
  hints.min_height = height;
  // GTK reads just the fields named by the flags; without GDK_HINT_MIN_SIZE the minimum would be
  // ignored.
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_move(window, placement.x / scale, placement.y / scale);
}

}  // namespace tolmar
