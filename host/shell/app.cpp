#include "shell/app.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <iostream>
#include <optional>

#include "core/main_thread.hpp"
#include "media/media_server.hpp"
#include "services/url_opener.hpp"
#include "settings_values.hpp"
#include "shell/app_scheme.hpp"
#include "shell/bridge_transport.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/main_window.hpp"
#include "shell/page_policy.hpp"
#include "shell/page_recovery.hpp"
#include "shell/single_instance.hpp"
#include "shell/upload_route.hpp"
#include "startup/provisioning.hpp"
#include "startup/temporary_sweep.hpp"

namespace tolmar {
namespace {

// Forwards the page's calls to whatever dispatcher is installed once the transport exists.
class LateDispatcher : public Dispatcher {
 public:
  void set(std::unique_ptr<Dispatcher> inner) { inner_ = std::move(inner); }
  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    if (!inner_) return reply(CommandError{"the host is not ready"});
    inner_->dispatch(cmd, args, std::move(body), std::move(reply));
  }

 private:
  std::unique_ptr<Dispatcher> inner_;
};

constexpr const char* kStartPage = "app://localhost/index.html";

struct Shell {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  std::function<void(const std::string&)> open_external;
  std::string video_embed_base;
  PageRecovery recovery;
};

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
    std::string uri;
    const NavigationVerdict verdict = decide_navigation(
        navigation_request(decision, type, uri), static_cast<Shell*>(data)->video_embed_base);
    decided = true;
    if (verdict == NavigationVerdict::load) {
      handled = FALSE;  // WebKit's default: use
      return;
    }
    webkit_policy_decision_ignore(decision);
    if (verdict == NavigationVerdict::open_outside) {
      auto* shell = static_cast<Shell*>(data);
      if (shell->open_external) shell->open_external(uri);
    }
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
    auto* shell = static_cast<Shell*>(data);
    if (shell->window != nullptr) gtk_widget_destroy(shell->window);
  });
}

// The page's process ended under the window: show the page again, or the window stays empty.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
  run_guarded("the page's process ending", [view, reason, data] {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // ended on purpose
    const char* why =
        reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : "exceeded its memory limit";
    switch (static_cast<Shell*>(data)->recovery.after_end(PageRecovery::Clock::now())) {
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

void print_bench_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  run_guarded("a benchmark message", [result] {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    GCharPtr text(jsc_value_to_string(value));
    std::cout << text.get() << std::endl;
  });
}

// The floor of the bridge benchmark: a round trip through a message handler that does nothing
// but answer what it was sent, as JSON text like the bridge's answers.
gboolean echo_bench_message(WebKitUserContentManager*, JSCValue* value,
                            WebKitScriptMessageReply* reply, gpointer) {
  GCharPtr text(jsc_value_to_json(value, 0));
  GObjectPtr<JSCValue> echo(
      jsc_value_new_string(jsc_value_get_context(value), text ? text.get() : "null"));
  webkit_script_message_reply_return_value(reply, echo.get());
  return TRUE;
}

WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Shell*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  run_guarded("starting automation", [session, data] {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "zevozad-tolmar");
    webkit_application_info_set_version(info, 1, 1, 3);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
  });
}

}  // namespace

int run_app(const Config& config, const AppOptions& options,
            const DispatcherFactory& make_dispatcher) {
  // The window's class and application id: what the desktop entry's StartupWMClass names, so
  // the desktop groups the window under the entry's icon.
  g_set_prgname(config.identifier.c_str());
  int argc = 0;
  if (!gtk_init_check(&argc, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    std::cerr << "fatal start-up error: cannot open the display (DISPLAY="
              << (display != nullptr ? display : "unset") << ")" << std::endl;
    return 1;
  }
  // GDK's initialisation sets a capitalised class of its own.
  gdk_set_program_class(config.identifier.c_str());
  // Before anything is written: a second start only brings the running window to the front. A
  // test driver's instance stands alone, so several can run side by side.
  SingleInstance instance = SingleInstance::claim(config.identifier, !options.automation);
  if (instance.role() == SingleInstance::Role::second) return 0;
  const auto dirs = user_dirs(config.identifier.c_str());

  // Kept audio plays from disk through a loopback server that answers range requests.
  std::unique_ptr<MediaServer> media;
  if (dirs) {
    std::string error;
    media = MediaServer::start(dirs->download, error);
    if (!media) std::cout << "⚠️ Media server not started: " << error << std::endl;
  }

  // Local storage and caches persist under the per-user folders.
  std::string data_dir, cache_dir;
  if (dirs) {
    data_dir = (dirs->app_data / "webview").string();
    const char* xdg_cache = g_getenv("XDG_CACHE_HOME");
    cache_dir = ((xdg_cache != nullptr && *xdg_cache != '\0') ? std::filesystem::path(xdg_cache)
                                                              : dirs->home / ".cache") /
                config.identifier / "webview";
  }
  GObjectPtr<WebKitWebsiteDataManager> data_manager(
      dirs ? webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                             "base-cache-directory", cache_dir.c_str(), nullptr)
           : webkit_website_data_manager_new_ephemeral());
  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data_manager.get()));
  webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  AppScheme app_scheme(AssetServer(embedded_assets()),
                       content_security_policy(config, media ? media->origin() : ""));
  app_scheme.log_served(config.log_assets);
  app_scheme.register_on(context.get());

  LateDispatcher dispatcher;
  const std::string token = make_bridge_token();
  BridgeTransport transport(dispatcher, token);
  // Bytes go up through the loopback server, which reads any body the page sends.
  std::optional<UploadRoute> uploads;
  if (media) uploads.emplace(dispatcher, token, *media);
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  transport.attach(context.get(), content.get());
  const char* allow[] = {"app://localhost/*", nullptr};
  for (const std::string& source :
       {settings_script(config, media ? media->base_url() : "", uploads ? uploads->base_url() : ""),
        transport.token_script()}) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content.get(), script);
    webkit_user_script_unref(script);
  }

  // Benchmarks (developer builds only) add a timing probe to the page and an echoing handler.
  if (!config.bench_probe.empty()) {
    gchar* text = nullptr;
    if (g_file_get_contents(config.bench_probe.c_str(), &text, nullptr, nullptr)) {
      GCharPtr owned(text);
      WebKitUserScript* script =
          webkit_user_script_new(owned.get(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content.get(), script);
      webkit_user_script_unref(script);
      webkit_user_content_manager_register_script_message_handler(content.get(), "bench");
      g_signal_connect(content.get(), "script-message-received::bench",
                       G_CALLBACK(print_bench_message), nullptr);
      webkit_user_content_manager_register_script_message_handler_with_reply(content.get(),
                                                                             "benchEcho", nullptr);
      g_signal_connect(content.get(), "script-message-with-reply-received::benchEcho",
                       G_CALLBACK(echo_bench_message), nullptr);
    }
  }

  Shell shell;
  shell.video_embed_base = config.settings.video_embed_base;
  // Links the user clicks to web, mail and telephone addresses open on the desktop.
  const UrlOpener opener;
  shell.open_external = [&opener](const std::string& uri) {
    std::cout << "Opening outside: " << uri << std::endl;
    run_guarded("opening an address outside", [&] { opener.open(uri); });
  };
  if (options.automation) {
    webkit_web_context_set_automation_allowed(context.get(), TRUE);
    g_signal_connect(context.get(), "automation-started", G_CALLBACK(on_automation_started),
                     &shell);
  }

  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  shell.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager",
                   content.get(), "website-policies", policies, "is-controlled-by-automation",
                   options.automation ? TRUE : FALSE, nullptr));
  g_object_unref(policies);
  transport.set_view(shell.view);
  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
  g_signal_connect(shell.view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
  g_signal_connect(shell.view, "close", G_CALLBACK(on_view_close), &shell);
  g_signal_connect(shell.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   &shell);
  WebKitSettings* view_settings = webkit_web_view_get_settings(shell.view);
  webkit_settings_set_enable_developer_extras(view_settings, FALSE);
  // A reader needs no GPU compositing; software rendering starts faster and behaves the same on
  // every driver (and on displays without one).
  webkit_settings_set_hardware_acceleration_policy(view_settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_javascript_can_open_windows_automatically(view_settings, FALSE);
  webkit_settings_set_media_playback_requires_user_gesture(view_settings, FALSE);
  // The page's console goes to standard output with the host's own lines.
  webkit_settings_set_enable_write_console_messages_to_stdout(view_settings, TRUE);

  if (dirs) dispatcher.set(make_dispatcher(transport, config, *dirs));

  shell.window = create_main_window(config.window, config.identifier);
  gtk_container_add(GTK_CONTAINER(shell.window), GTK_WIDGET(shell.view));
  g_signal_connect(shell.window, "destroy",
                   G_CALLBACK(+[](GtkWidget*, gpointer) { quit_main_loop(0); }), nullptr);
  instance.on_activate([&shell](const std::string& startup_id) {
    std::cout << "👋 Another start asked for the window: brought to the front" << std::endl;
    if (!startup_id.empty())
      gtk_window_set_startup_id(GTK_WINDOW(shell.window), startup_id.c_str());
    gtk_window_present(GTK_WINDOW(shell.window));
  });

  // Setup hook: size and place the window, tidy what a killed earlier run left, then install the
  // shipped databases. Only the one instance sweeps, so no download of ours is running.
  size_main_window(GTK_WINDOW(shell.window));
  if (dirs) sweep_leftovers(*dirs, options.executable, std::cout);
  ProvisioningInput input{dirs ? std::variant<std::filesystem::path, DataDirError>(dirs->app_data)
                               : DataDirError{"no home folder is known (HOME is not set)"},
                          resources_beside(find_resource_root(options.executable)), config.version};
  provision_databases(input, std::cout);

  gtk_widget_show_all(shell.window);
  webkit_web_view_load_uri(shell.view, kStartPage);
  // Ends when the window closes or the page asks to exit (plugin:process|exit).
  const int code = run_main_loop();
  // Stop the commands, downloads, updates and workers while the event channel they report to
  // still exists, and before main returns and static destructors run.
  dispatcher.set(nullptr);
  return code;
}

}  // namespace tolmar
