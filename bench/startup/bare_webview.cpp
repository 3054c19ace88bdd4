// The floor: a bare WebKitGTK window, set up like the application's (sandbox, no GPU compositing,
// the same size: 90 % of the monitor), showing a static page with one script.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "startup/window_sizing.hpp"

// Prints to standard output the text that the page posts to the "bench" handler, from a window
// that main builds around a fixed page. main injects the script read from TIMING_PROBE_JS at
// document start and connects the handler before the page loads, so early messages are not lost.
// The converted text is a new allocation to free here, while the value still belongs to the
// result.
static void print_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  char* text = jsc_value_to_string(value);
  std::cout << text << std::endl;
  g_free(text);
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  std::ifstream probe_file(TIMING_PROBE_JS);
  std::stringstream probe;
  probe << probe_file.rdbuf();

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script =
      webkit_user_script_new(probe.str().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  // The manager keeps its own reference, so ours can be dropped at once.
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler(content, "bench");
  // The detail after "::" must equal the name registered above, or the signal does not reach
  // print_message.
  g_signal_connect(content, "script-message-received::bench", G_CALLBACK(print_message), nullptr);
  // Both properties can be set only at construction, hence g_object_new with the context and
  // manager already prepared.
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The window's pixels live in both processes: the floor's window is as large as the program's.
  int width = 1024;
  // The 1024 by 576 size stays when there is no display or it reports no monitor.
  int height = 576;
  GdkDisplay* display = gdk_display_get_default();
  if (display != nullptr && gdk_display_get_n_monitors(display) > 0) {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // A display may name no primary monitor, as on Wayland; the first one then stands in for it.
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle geometry{};
    gdk_monitor_get_geometry(monitor, &geometry);
    const auto placement = tolmar::place_window(geometry.width, geometry.height);
    width = static_cast<int>(placement.width);
    height = static_cast<int>(placement.height);
  }
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view),
                            "<!doctype html><title>floor</title><h1>Static page</h1>"
                            "<script>performance.mark('tolmar-main')</script>",
                            "about:blank");
  gtk_main();
  // These drop main's own references, held since creation, after the loop has ended.
  g_object_unref(content);
  g_object_unref(context);
  return 0;
}
