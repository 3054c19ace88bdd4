/*
 * Holds back the first delete-event, asks the view to close, and starts a 1500 ms timer that
 * destroys the window if it is still there.
 */
#include "shell/window_close.hpp"

namespace tolmar {
namespace {

constexpr guint kPageAnswerMs = 1500;
constexpr const char* kAsked = "tolmar-close-asked";

gboolean take_window_down(gpointer data) {
  auto* main = static_cast<MainView*>(data);
  if (main->window != nullptr) gtk_widget_destroy(main->window);
  return G_SOURCE_REMOVE;
}

gboolean on_delete_event(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* main = static_cast<MainView*>(data);
  // Asked a second time, or without a view: the window goes at once.
  if (main->view == nullptr || g_object_get_data(G_OBJECT(window), kAsked) != nullptr) {
    return FALSE;
  }
  // The mark stays on the window, so a later delete-event returns FALSE and GTK's default handling
  // destroys it.
  g_object_set_data(G_OBJECT(window), kAsked, GINT_TO_POINTER(1));
  webkit_web_view_try_close(main->view);
  g_timeout_add(kPageAnswerMs, take_window_down, main);
  return TRUE;
}

}  // namespace

void connect_window_close(MainView& main) {
  g_signal_connect(main.window, "delete-event", G_CALLBACK(on_delete_event), &main);
}

}  // namespace tolmar
