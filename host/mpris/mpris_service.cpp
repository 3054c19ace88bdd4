/*
 * Exports both interfaces on the bus, claims the name, and keeps a model of the player that
 * answers property reads and judges calls. update feeds a report to the model and announces what
 * the model says has changed; calls go the other way, through player_command to the command hook.
 * The registrations and the name callbacks hold a raw pointer to the service, so it must stay at
 * its address and take them down in its destructor.
 */
#include "mpris/mpris_service.hpp"

#include <iostream>
#include <stdexcept>

#include "core/main_thread.hpp"
#include "mpris/mpris_interfaces.hpp"

namespace tolmar::mpris {
namespace {

GVariant* no_texts() { return g_variant_new_strv(nullptr, 0); }

}  // namespace

const GDBusInterfaceVTable* MprisService::vtable() {
  // There is no set_property entry because the interfaces declare every property as read only.
  static const GDBusInterfaceVTable table{.method_call = &on_call, .get_property = &on_get};
  return &table;
}

MprisService::MprisService(GDBusConnection* bus, std::string bus_name, PlayerIdentity identity,
                           PlayerHooks hooks)
    : bus_(add_ref(bus)),
      bus_name_(std::move(bus_name)),
      identity_(std::move(identity)),
      hooks_(std::move(hooks)) {
  // The objects go up before the name is requested, so a client that sees the name appear finds
  // them in place.
  for (GDBusInterfaceInfo* info : {root_interface_info(), player_interface_info()}) {
    ErrorSlot error;
    const guint id = g_dbus_connection_register_object(bus, kObjectPath, info, vtable(), this,
                                                       nullptr, error.out());
    // An id of 0 means failure. The destructor does not run when a constructor throws, so an
    // interface already registered has to be removed here, or it would keep a pointer to a dead
    // object.
    if (id == 0) {
      for (const guint done : registrations_) g_dbus_connection_unregister_object(bus, done);
      throw std::runtime_error("cannot publish " + std::string(info->name) + ": " +
                               error.message());
    }
    registrations_.push_back(id);
  }
  // Another holder of the name (a copy of the program on another display) keeps it: ours is
  // then lost, and said so, rather than waiting in the queue.
  name_.reset(g_bus_own_name_on_connection(
      bus, bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      +[](GDBusConnection*, const gchar* name, gpointer self) {
        static_cast<MprisService*>(self)->owns_name_ = true;
        std::cout << "🎵 Media controls published on the session bus as " << name << std::endl;
      },
      +[](GDBusConnection*, const gchar* name, gpointer self) {
        static_cast<MprisService*>(self)->owns_name_ = false;
        std::cout << "⚠️ Media controls: the bus name " << name << " is not ours" << std::endl;
      },
      this, nullptr));
}

MprisService::~MprisService() {
  // The name is given up first, so clients see the player leave before its objects vanish.
  name_.reset();
  for (const guint id : registrations_) g_dbus_connection_unregister_object(bus_.get(), id);
}

void MprisService::update(const PlayerReport& report) {
  const PlayerModel::Change change = model_.apply(report, g_get_monotonic_time());
  if (!change.properties.empty()) {
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
    for (const auto& name : change.properties)
      g_variant_builder_add(&changed, "{sv}", name.c_str(),
                            model_.property(name, g_get_monotonic_time()));
    // g_variant_new ends the builder itself, so there is no g_variant_builder_end. The last array
    // is for properties invalidated without a value; it is empty because each changed one is sent
    // with its new value.
    emit("org.freedesktop.DBus.Properties", "PropertiesChanged",
         g_variant_new("(sa{sv}@as)", kPlayerInterface, &changed, no_texts()));
  }
  if (change.seeked) emit(kPlayerInterface, "Seeked", g_variant_new("(x)", *change.seeked));
}

void MprisService::emit(const char* interface, const char* signal, GVariant* parameters) {
  ErrorSlot error;
  // A null destination broadcasts the signal, and the call consumes the floating parameters.
  if (!g_dbus_connection_emit_signal(bus_.get(), nullptr, kObjectPath, interface, signal,
                                     parameters, error.out()))
    std::cout << "⚠️ Media controls: " << signal << " not sent: " << error.message()
              << std::endl;
}

void MprisService::on_call(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                           const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self) {
  auto* service = static_cast<MprisService*>(self);
  const std::string_view name(method);
  run_guarded("a call of the desktop's media controls", [&] {
    if (std::string_view(interface) == kRootInterface) {
      // The desktop may not close the program (CanQuit is false), so Quit does nothing.
      if (name == "Raise" && service->hooks_.raise) service->hooks_.raise();
      // Leaves only the lambda; the reply below is still sent.
      return;
    }
    const auto command = player_command(name, parameters, service->model_);
    if (command && service->hooks_.command) service->hooks_.command(*command);
  });
  // An invocation needs exactly one reply, so ignored commands get one too. Null stands for an
  // empty result, which fits because none of the declared methods has an out argument.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* MprisService::on_get(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                               const gchar* property, GError** error, gpointer self) {
  const auto* service = static_cast<const MprisService*>(self);
  GVariant* value = std::string_view(interface) == kRootInterface
                        ? service->root_property(property)
                        : service->model_.property(property, g_get_monotonic_time());
  // GDBus expects either a value or a set error, so a null from either lookup must come with one.
  if (value == nullptr)
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
  return value;
}

GVariant* MprisService::root_property(std::string_view name) const {
  if (name == "CanQuit" || name == "HasTrackList") return g_variant_new_boolean(false);
  // Agrees with on_call, which raises only when the hook is set.
  if (name == "CanRaise") return g_variant_new_boolean(static_cast<bool>(hooks_.raise));
  if (name == "Identity") return g_variant_new_string(identity_.name.c_str());
  if (name == "DesktopEntry") return g_variant_new_string(identity_.desktop_entry.c_str());
  if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes") return no_texts();
  return nullptr;
}

}  // namespace tolmar::mpris
