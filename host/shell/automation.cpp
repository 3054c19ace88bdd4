// WebKitWebDriver's side of the context: with --automation only.
#include "core/main_thread.hpp"
#include "core/owned.hpp"
#include "settings_values.hpp"
#include "shell/main_view.hpp"

namespace tolmar {
namespace {

using ApplicationInfoPtr = Owned<WebKitApplicationInfo, webkit_application_info_unref>;

// Hands the driver the one view the window already shows instead of creating another. The view is
// read from main at the time of the call, so allow_automation may run before the view exists.
WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<MainView*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  run_guarded("starting automation", [session, data] {
    const ApplicationInfoPtr info(webkit_application_info_new());
    // The name is the tests' browserName.
    webkit_application_info_set_name(info.get(), "zevozad-tolmar");
    webkit_application_info_set_version(info.get(), settings::kVersionMajor,
                                        settings::kVersionMinor, settings::kVersionPatch);
    // The session is told its name and version before the signal that hands out the view is
    // connected.
    webkit_automation_session_set_application_info(session, info.get());
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
  });
}

}  // namespace

void allow_automation(WebKitWebContext* context, MainView& main) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // main travels through both callbacks as a plain pointer, so it must outlive the context's
  // automation signals.
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &main);
}

}  // namespace tolmar
