#include "shell/single_instance.hpp"

#include <iostream>
#include <utility>

#include "core/main_thread.hpp"

namespace tolmar {
namespace {

constexpr int kClaimAttempts = 30;
constexpr int kClaimPauseMs = 100;

// Whether the instance that owns the name answers: one that has just gone (a restart replaces
// the process through exec, and the bus may not have noticed yet) does not, and GApplication's
// own activation of it would be lost without a word.
bool running_answers(GApplication* app) {
  GDBusConnection* bus = g_application_get_dbus_connection(app);
  if (bus == nullptr) return false;
  const GVariantPtr reply(g_dbus_connection_call_sync(
      bus, g_application_get_application_id(app), "/", "org.freedesktop.DBus.Peer", "Ping", nullptr,
      nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 10000, nullptr, nullptr));
  return reply != nullptr;
}

// A remote instance's run activates the running one (GtkApplication passes the launcher's
// startup id, so its window may take the focus) and leaves the bus cleanly.
void activate_remote(GApplication* app) { g_application_run(app, 0, nullptr); }

}  // namespace

SingleInstance SingleInstance::claim(const std::string& app_id, bool unique) {
  SingleInstance instance;
  if (!unique) return instance;
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    GObjectPtr<GtkApplication> app(
        gtk_application_new(app_id.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    GApplication* gapp = G_APPLICATION(app.get());
    ErrorSlot error;
    // Without a session bus GApplication runs on its own, as an instance nothing can find.
    if (!g_application_register(gapp, nullptr, error.out())) {
      std::cout << "⚠️ Not registered on the session bus (" << error.message()
                << "); a second start would not find this one" << std::endl;
      return instance;
    }
    if (!g_application_get_is_remote(gapp)) {
      instance.role_ = Role::first;
      instance.app_ = std::move(app);
      return instance;
    }
    const bool answers = running_answers(gapp);
    if (answers)
      std::cout << "👋 Zevozad Tolmar is already running: its window is brought to the front"
                << std::endl;
    activate_remote(gapp);
    if (answers) {
      instance.role_ = Role::second;
      return instance;
    }
    // The owner went away between our two calls (it is restarting or closing): claim again.
    g_usleep(kClaimPauseMs * 1000);
  }
  std::cout
      << "⚠️ Zevozad Tolmar is already running but does not answer; not starting a second one"
      << std::endl;
  instance.role_ = Role::second;
  return instance;
}

void SingleInstance::on_activate(ShowFn show) {
  if (!app_ || handler_ != 0) return;
  activation_->show = std::move(show);
  handler_ = g_signal_connect(app_.get(), "activate", G_CALLBACK(+[](GApplication*, gpointer data) {
                                auto* activation = static_cast<Activation*>(data);
                                if (std::exchange(activation->skip_next, false)) return;
                                run_guarded("showing the window to a second start",
                                            [activation] { activation->show(); });
                              }),
                              activation_.get());
}

int SingleInstance::run_main_loop() {
  if (!app_) return tolmar::run_main_loop();
  GApplication* app = G_APPLICATION(app_.get());
  // The window is not the application's, so nothing else keeps its run going until the quit.
  g_application_hold(app);
  activation_->skip_next = true;
  return tolmar::run_main_loop(
      {[app] { g_application_run(app, 0, nullptr); }, [app] { g_application_quit(app); }});
}

SingleInstance::~SingleInstance() {
  // The handler's closure dies with this object.
  if (app_ && handler_ != 0) g_signal_handler_disconnect(app_.get(), handler_);
}

}  // namespace tolmar
