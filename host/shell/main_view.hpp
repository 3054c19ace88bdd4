// The application's one view and what its signal handlers need; lives as long as the view.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/page_recovery.hpp"

namespace tolmar {

inline constexpr const char* kStartPage = "app://localhost/index.html";

struct MainView {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  std::function<void(const std::string&)> open_external;  // a link the user clicked, outside
  std::string video_embed_base;
  PageRecovery recovery;
};

// The view, with the settings a reader needs. `automation`: created for WebKitWebDriver.
WebKitWebView* create_web_view(WebKitWebContext* context, WebKitUserContentManager* content,
                               bool automation);

// Navigation decisions, failed loads, the driver's close and the page's process ending.
void connect_view_signals(MainView& main);

// Lets WebKitWebDriver drive the view: the session's name and version, and the view it asks for.
void allow_automation(WebKitWebContext* context, MainView& main);

}  // namespace tolmar
