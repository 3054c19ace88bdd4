#include "shell/history_buttons.hpp"

#include "core/main_thread.hpp"

namespace tolmar {
namespace {

constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

// Both the press and the release are taken from WebKit; the release tells the page, once.
gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer data) {
  const std::optional<int> direction = history_direction(event->button);
  if (!direction) return FALSE;
  if (event->type == GDK_BUTTON_RELEASE)
    run_guarded("a history button", [&] {
      static_cast<EventSink*>(data)->emit(kHistoryButtonEvent, {{"direction", *direction}});
    });
  return TRUE;
}

}  // namespace

std::optional<int> history_direction(guint button) {
  if (button == kBackButton) return -1;
  if (button == kForwardButton) return 1;
  return std::nullopt;
}

void forward_history_buttons(WebKitWebView* view, EventSink& sink) {
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_button), &sink);
  g_signal_connect(view, "button-release-event", G_CALLBACK(on_button), &sink);
}

}  // namespace tolmar
