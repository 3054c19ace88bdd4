#include "shell/app.hpp"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <iostream>
#include <optional>

#include "core/main_thread.hpp"
#include "core/owned.hpp"
#include "loopback/loopback_server.hpp"
#include "mpris/media_controls.hpp"
#include "services/url_opener.hpp"
#include "shell/accessible_name.hpp"
#include "shell/app_scheme.hpp"
#include "shell/bridge_transport.hpp"
#include "shell/history_buttons.hpp"
#include "shell/late_dispatcher.hpp"
#include "shell/main_view.hpp"
#include "shell/main_window.hpp"
#include "shell/page_policy.hpp"
#include "shell/single_instance.hpp"
#include "shell/upload_route.hpp"
#include "shell/user_scripts.hpp"
#include "shell/web_context.hpp"
#include "shell/window_close.hpp"
#include "startup/provisioning.hpp"
#include "startup/temporary_sweep.hpp"

namespace tolmar {
namespace {

// GTK on the display, with the window class and application id the desktop entry's
// StartupWMClass names, so the desktop groups the window under the entry's icon. False, after a
// one-line fatal message, when there is no display.
bool open_display(const std::string& identifier) {
  g_set_prgname(identifier.c_str());
  int argc = 0;
  if (!gtk_init_check(&argc, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    std::cerr << "fatal start-up error: cannot open the display (DISPLAY="
              << (display != nullptr ? display : "unset") << ")" << std::endl;
    return false;
  }
  // GDK's initialisation sets a capitalised class of its own.
  gdk_set_program_class(identifier.c_str());
  return true;
}

// Kept audio plays from disk through the loopback server, which answers range requests; the
// page's uploads go to it too.
std::unique_ptr<LoopbackServer> start_loopback_server(const std::optional<UserDirs>& dirs) {
  if (!dirs) return nullptr;
  std::string error;
  auto server = LoopbackServer::start(dirs->download, error);
  if (!server) std::cout << "⚠️ Loopback server not started: " << error << std::endl;
  return server;
}

// The window holds the view; closing it ends the main loop, and a later start brings it up.
void open_window(const Config& config, MainView& main, SingleInstance& instance) {
  main.window = create_main_window(config.window, config.identifier);
  gtk_container_add(GTK_CONTAINER(main.window), GTK_WIDGET(main.view));
  // Sources the loop dispatches in the same turn, after the window has gone, find it gone.
  g_signal_connect(main.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* gone = static_cast<MainView*>(data);
                     gone->window = nullptr;
                     gone->view = nullptr;
                     quit_main_loop(0);
                   }),
                   &main);
  connect_window_close(main);
  // GtkApplication has taken the later start's startup id, so the window may take the focus.
  instance.on_activate([&main] {
    std::cout << "👋 Another start asked for the window: brought to the front" << std::endl;
    gtk_window_present(GTK_WINDOW(main.window));
  });
}

// Setup hook: tidy what a killed earlier run left, then install the shipped databases. Only the
// one instance sweeps, so no download of ours is running.
void run_setup_hook(const Config& config, const AppOptions& options,
                    const std::optional<UserDirs>& dirs) {
  if (dirs) sweep_leftovers(*dirs, options.executable, std::cout);
  ProvisioningInput input{dirs ? std::variant<std::filesystem::path, DataDirError>(dirs->app_data)
                               : DataDirError{"no home folder is known (HOME is not set)"},
                          resources_beside(find_resource_root(options.executable)), config.version};
  provision_databases(input, std::cout);
}

}  // namespace

int run_app(const Config& config, const AppOptions& options,
            const DispatcherFactory& make_dispatcher) {
  if (!open_display(config.identifier)) return 1;
  name_application_for_people(config.product_name);
  // Before anything is written: a second start only brings the running window to the front. A
  // test driver's instance stands alone, so several can run side by side.
  SingleInstance instance = SingleInstance::claim(config.identifier, !options.automation);
  if (instance.role() == SingleInstance::Role::second) return 0;
  const auto dirs = user_dirs(config.identifier.c_str());
  const std::unique_ptr<LoopbackServer> loopback = start_loopback_server(dirs);

  const GObjectPtr<WebKitWebContext> context = make_web_context(config, dirs);
  AppScheme app_scheme(AssetServer(embedded_assets()),
                       content_security_policy(config, loopback ? loopback->origin() : ""));
  app_scheme.log_served(config.log_assets);
  app_scheme.register_on(context.get());

  LateDispatcher dispatcher;
  const std::string token = make_bridge_token();
  BridgeTransport transport(dispatcher, token);
  // Bytes go up through the loopback server, which reads any body the page sends.
  std::optional<UploadRoute> uploads;
  if (loopback) uploads.emplace(dispatcher, token, *loopback);
  const GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  transport.attach(context.get(), content.get());
  add_page_scripts(content.get(), {settings_script(config, loopback ? loopback->base_url() : "",
                                                   uploads ? uploads->base_url() : ""),
                                   transport.token_script()});
  if (!config.bench_probe.empty()) add_bench_probe(content.get(), config.bench_probe);

  MainView main;
  main.video_embed_base = config.settings.video_embed_base;
  // Links the user clicks to web, mail and telephone addresses open on the desktop.
  const UrlOpener opener;
  main.open_external = [&opener](const std::string& uri) {
    std::cout << "Opening outside: " << uri << std::endl;
    run_guarded("opening an address outside", [&] { opener.open(uri); });
  };
  if (options.automation) allow_automation(context.get(), main);
  main.view = create_web_view(context.get(), content.get(), options.automation);
  transport.set_view(main.view);
  connect_view_signals(main);
  forward_history_buttons(main.view, transport);
  // The desktop's media keys and panel reach the page's player through the session bus.
  mpris::MediaControls media(transport, mpris::player_bus_name(options.automation, getpid()),
                             {config.product_name, config.identifier}, [&main] {
                               if (main.window) gtk_window_present(GTK_WINDOW(main.window));
                             });
  if (dirs)
    dispatcher.set(mpris::with_player_reports(make_dispatcher(transport, config, *dirs), media));

  open_window(config, main, instance);
  size_main_window(GTK_WINDOW(main.window));
  // The page starts loading first: its web process starts while the tidying and the databases'
  // installation below run, and the page asks for a database only after its splash.
  webkit_web_view_load_uri(main.view, kStartPage);
  gtk_widget_show_all(main.window);
  run_setup_hook(config, options, dirs);
  // Ends when the window closes, the page asks to exit (plugin:process|exit) or the session ends.
  quit_main_loop_on_termination_signals();
  const int code = instance.run_main_loop();
  // Stop the commands, downloads, updates and workers while the event channel they report to
  // still exists, and before main returns and static destructors run.
  dispatcher.set(nullptr);
  return code;
}

}  // namespace tolmar
