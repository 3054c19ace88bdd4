#include "shell/single_instance.hpp"

#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "core/main_thread.hpp"

namespace tolmar {
namespace {

constexpr int kClaimAttempts = 30;
constexpr int kClaimPauseMs = 100;
constexpr guint32 kDoNotQueue = 4;    // DBUS_NAME_FLAG_DO_NOT_QUEUE
constexpr guint32 kPrimaryOwner = 1;  // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
constexpr guint32 kAlreadyOwner = 4;  // DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER

constexpr const char* kInterfaceXml = R"(<node>
  <interface name="org.freedesktop.Application">
    <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
  </interface>
</node>)";

// The object path GLib's applications use for an id: "/" then the id with dots as slashes.
std::string object_path(const std::string& app_id) {
  std::string path = "/" + app_id;
  for (char& c : path) {
    if (c == '.') c = '/';
    if (c == '-') c = '_';
  }
  return path;
}

// True when this connection now owns the name; false when another one does. Throws nothing:
// a bus that refuses the request leaves the program without uniqueness.
std::optional<bool> request_name(GDBusConnection* bus, const std::string& app_id) {
  ErrorSlot error;
  const GVariantPtr reply(g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", app_id.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, error.out()));
  if (!reply) {
    std::cout << "⚠️ Not registered on the session bus (" << error.message()
              << "); a second start would not find this one" << std::endl;
    return std::nullopt;
  }
  guint32 answer = 0;
  g_variant_get(reply.get(), "(u)", &answer);
  return answer == kPrimaryOwner || answer == kAlreadyOwner;
}

// Asks the running instance to show itself and waits for its answer, so an owner that has just
// gone (a restart replaces the process through exec) is noticed.
bool activate_running(GDBusConnection* bus, const std::string& app_id) {
  GVariantBuilder data;
  g_variant_builder_init(&data, G_VARIANT_TYPE_VARDICT);
  // Lets the running window take the focus from the launcher that started this one.
  if (const char* startup = g_getenv("DESKTOP_STARTUP_ID"); startup != nullptr && *startup != '\0')
    g_variant_builder_add(&data, "{sv}", "desktop-startup-id", g_variant_new_string(startup));
  ErrorSlot error;
  const GVariantPtr reply(g_dbus_connection_call_sync(
      bus, app_id.c_str(), object_path(app_id).c_str(), "org.freedesktop.Application", "Activate",
      g_variant_new("(a{sv})", &data), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 10000, nullptr,
      error.out()));
  return reply != nullptr;
}

void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  if (std::string_view(method) != "Activate") {
    g_dbus_method_invocation_return_dbus_error(
        invocation, "org.freedesktop.DBus.Error.UnknownMethod", "only Activate is answered");
    return;
  }
  std::string startup_id;
  const GVariantPtr platform(g_variant_get_child_value(parameters, 0));
  const char* id = nullptr;
  if (g_variant_lookup(platform.get(), "desktop-startup-id", "&s", &id)) startup_id = id;
  run_guarded("showing the window to a second start",
              [&] { (*static_cast<SingleInstance::ShowFn*>(data))(startup_id); });
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

}  // namespace

SingleInstance SingleInstance::claim(const std::string& app_id, bool unique) {
  SingleInstance instance;
  if (!unique) return instance;
  // Without a session bus nothing could find another instance: run alone.
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return instance;
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    const auto owned = request_name(bus.get(), app_id);
    if (!owned) return instance;
    if (*owned) {
      instance.role_ = Role::first;
      instance.app_id_ = app_id;
      instance.bus_ = std::move(bus);
      return instance;
    }
    if (activate_running(bus.get(), app_id)) {
      std::cout << "👋 Zevozad Tolmar is already running: its window is brought to the front"
                << std::endl;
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
  if (!bus_ || registration_ != 0) return;
  show_ = std::make_unique<ShowFn>(std::move(show));
  static const GDBusInterfaceVTable vtable{on_method_call, nullptr, nullptr, {}};
  const Owned<GDBusNodeInfo, g_dbus_node_info_unref> node(
      g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr));
  ErrorSlot error;
  registration_ = g_dbus_connection_register_object(bus_.get(), object_path(app_id_).c_str(),
                                                    node->interfaces[0], &vtable, show_.get(),
                                                    nullptr, error.out());
  if (registration_ == 0)
    std::cout << "⚠️ A second start cannot reach this one: " << error.message() << std::endl;
}

SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : role_(other.role_),
      app_id_(std::move(other.app_id_)),
      bus_(std::move(other.bus_)),
      registration_(std::exchange(other.registration_, 0)),
      show_(std::move(other.show_)) {}

SingleInstance::~SingleInstance() {
  // The handler's closure dies with this object; the name goes with the connection at exit.
  if (bus_ && registration_ != 0) g_dbus_connection_unregister_object(bus_.get(), registration_);
}

}  // namespace tolmar
