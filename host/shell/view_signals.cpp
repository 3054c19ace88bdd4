// The view's signals: what may load, what a failed load shows, the driver's close, and the
// page's process ending under the window.
#include <iostream>
#include <string>

#include "core/main_thread.hpp"
#include "shell/main_view.hpp"
#include "shell/page_policy.hpp"

namespace tolmar {
namespace {

NavigationRequest navigation_request(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     std::string& uri) {
  NavigationRequest request;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    const char* raw =
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    uri = raw != nullptr ? raw : "";
    request.stage = NavigationStage::response;
    request.main_frame = webkit_response_policy_decision_is_main_frame_main_resource(response);
  } else {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    uri = raw != nullptr ? raw : "";
    request.stage = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
                        ? NavigationStage::new_window
                        : NavigationStage::navigation;
    request.user_gesture = webkit_navigation_action_is_user_gesture(action);
    request.link_click =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  }
  request.uri = uri;
  return request;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  bool decided = false;
  gboolean handled = TRUE;
  run_guarded("a navigation decision", [&] {
    auto* main = static_cast<MainView*>(data);
    std::string uri;
    const NavigationVerdict verdict =
        decide_navigation(navigation_request(decision, type, uri), main->video_embed_base);
    decided = true;
    if (verdict == NavigationVerdict::load) {
      handled = FALSE;  // WebKit's default: use
      return;
    }
    webkit_policy_decision_ignore(decision);
    if (verdict == NavigationVerdict::open_outside && main->open_external) main->open_external(uri);
  });
  if (!decided) webkit_policy_decision_ignore(decision);
  return handled;
}

// A main-frame load that failed outside app://localhost (a refused response, an address that
// does not answer) shows nothing: WebKit's error page would leave the application behind.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError*, gpointer) {
  return failing_uri != nullptr && !is_internal_navigation(failing_uri) ? TRUE : FALSE;
}

// The driver ends a session by closing the view; the window and the process go with it.
void on_view_close(WebKitWebView*, gpointer data) {
  run_guarded("closing the view", [data] {
    auto* main = static_cast<MainView*>(data);
    if (main->window != nullptr) gtk_widget_destroy(main->window);
  });
}

// The page's process ended under the window: show the page again, or the window stays empty.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
  run_guarded("the page's process ending", [view, reason, data] {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // ended on purpose
    const char* why =
        reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : "exceeded its memory limit";
    switch (static_cast<MainView*>(data)->recovery.after_end(PageRecovery::Clock::now())) {
      case PageRecovery::Action::reload:
        std::cout << "⚠️ The page's process " << why << ": reloading the page" << std::endl;
        webkit_web_view_reload(view);
        break;
      case PageRecovery::Action::start_page:
        std::cout << "⚠️ The page's process " << why << " again: loading the start page"
                  << std::endl;
        webkit_web_view_load_uri(view, kStartPage);
        break;
      case PageRecovery::Action::give_up:
        std::cout << "⚠️ The page's process " << why << " again: not reloading it" << std::endl;
        break;
    }
  });
}

}  // namespace

void connect_view_signals(MainView& main) {
  g_signal_connect(main.view, "decide-policy", G_CALLBACK(on_decide_policy), &main);
  g_signal_connect(main.view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
  g_signal_connect(main.view, "close", G_CALLBACK(on_view_close), &main);
  g_signal_connect(main.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   &main);
}

}  // namespace tolmar
