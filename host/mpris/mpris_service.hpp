// The player published on a D-Bus connection as a media player (the root and Player
// interfaces at /org/mpris/MediaPlayer2, under a bus name of its own): properties from the
// page's last report, changes announced with PropertiesChanged and Seeked, calls handed on as
// commands. Lives and is called on the main thread, whose context the calls arrive in.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "core/owned.hpp"
#include "mpris/media_command.hpp"
#include "mpris/player_model.hpp"

namespace tolmar::mpris {

struct PlayerIdentity {
  std::string name;           // Identity: what the desktop calls the player
  std::string desktop_entry;  // DesktopEntry: the desktop file's name without ".desktop"
};

struct PlayerHooks {
  std::function<void(const MediaCommand&)> command;
  std::function<void()> raise;
};

class MprisService {
 public:
  // Throws std::runtime_error when the objects cannot be exported on `bus`.
  MprisService(GDBusConnection* bus, std::string bus_name, PlayerIdentity identity,
               PlayerHooks hooks);
  ~MprisService();
  MprisService(const MprisService&) = delete;
  MprisService& operator=(const MprisService&) = delete;

  void update(const PlayerReport& report);
  const PlayerModel& model() const { return model_; }
  // Whether the bus has given us the name (it answers shortly after construction).
  bool owns_name() const { return owns_name_; }
  const std::string& bus_name() const { return bus_name_; }

 private:
  static const GDBusInterfaceVTable* vtable();
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                      const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                      gpointer self);
  static GVariant* on_get(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                          const gchar* property, GError**, gpointer self);
  GVariant* root_property(std::string_view name) const;
  void emit(const char* interface, const char* signal, GVariant* parameters);

  GObjectPtr<GDBusConnection> bus_;
  std::string bus_name_;
  PlayerIdentity identity_;
  PlayerHooks hooks_;
  PlayerModel model_;
  std::vector<guint> registrations_;
  OwnedId<g_bus_unown_name> name_;
  bool owns_name_ = false;
};

}  // namespace tolmar::mpris
