// The view and its settings.
#include "core/owned.hpp"
#include "shell/main_view.hpp"

namespace tolmar {

WebKitWebView* create_web_view(WebKitWebContext* context, WebKitUserContentManager* content,
                               bool automation) {
  const GObjectPtr<WebKitWebsitePolicies> policies(
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, "website-policies",
                                            policies.get(), "is-controlled-by-automation",
                                            automation ? TRUE : FALSE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // A reader needs no GPU compositing; software rendering starts faster and behaves the same on
  // every driver (and on displays without one).
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  // The page's console goes to standard output with the host's own lines.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  return view;
}

}  // namespace tolmar
