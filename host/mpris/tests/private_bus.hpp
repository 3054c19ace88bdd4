// A D-Bus daemon of the test's own, the kind a desktop session runs, and a client connected to
// it that calls and reads the way a desktop's media panel does. Every wait runs the default main
// context, where the published objects answer.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/main_thread.hpp"
#include "core/owned.hpp"

namespace tolmar::mpris::testing {

class PrivateBus {
 public:
  PrivateBus() {
    ErrorSlot error;
    daemon_.reset(g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                                 G_SUBPROCESS_FLAGS_STDERR_SILENCE),
                                   error.out(), "dbus-daemon", "--session", "--nofork",
                                   "--print-address=1", nullptr));
    if (!daemon_) throw std::runtime_error("dbus-daemon: " + error.message());
    const GObjectPtr<GDataInputStream> out(
        g_data_input_stream_new(g_subprocess_get_stdout_pipe(daemon_.get())));
    const GCharPtr line(g_data_input_stream_read_line(out.get(), nullptr, nullptr, error.out()));
    if (!line) throw std::runtime_error("dbus-daemon gave no address: " + error.message());
    address_ = line.get();
  }
  ~PrivateBus() {
    g_subprocess_force_exit(daemon_.get());
    g_subprocess_wait(daemon_.get(), nullptr, nullptr);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

  // A new connection to the bus, as a program on the session has.
  GObjectPtr<GDBusConnection> connect() const {
    ErrorSlot error;
    GObjectPtr<GDBusConnection> bus(g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, error.out()));
    if (!bus) throw std::runtime_error("cannot connect to the test bus: " + error.message());
    return bus;
  }

 private:
  GObjectPtr<GSubprocess> daemon_;
  std::string address_;
};

struct Signal {
  std::string member;
  GVariantPtr parameters;
};

// Calls and reads `destination`'s /org/mpris/MediaPlayer2 and records the signals it sends.
class PlayerClient {
 public:
  PlayerClient(const PrivateBus& bus, std::string destination)
      : bus_(bus.connect()), destination_(std::move(destination)) {
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), nullptr, nullptr, nullptr, "/org/mpris/MediaPlayer2", nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE,
        +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* member,
            GVariant* parameters, gpointer self) {
          static_cast<PlayerClient*>(self)->signals.push_back(
              {member, GVariantPtr(g_variant_ref(parameters))});
        },
        this, nullptr);
  }
  ~PlayerClient() { g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_); }
  PlayerClient(const PlayerClient&) = delete;
  PlayerClient& operator=(const PlayerClient&) = delete;

  // The reply, or nullptr with `error` set. Waits in the main context, which answers the call.
  GVariantPtr call(const char* interface, const char* method, GVariant* parameters = nullptr,
                   std::string* error = nullptr) {
    struct Pending {
      bool done = false;
      GVariantPtr reply;
      std::string error;
    } pending;
    g_dbus_connection_call(
        bus_.get(), destination_.c_str(), "/org/mpris/MediaPlayer2", interface, method, parameters,
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* p = static_cast<Pending*>(data);
          ErrorSlot failure;
          p->reply.reset(
              g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, failure.out()));
          p->error = failure.message();
          p->done = true;
        },
        &pending);
    EXPECT_TRUE(pump_main_until([&] { return pending.done; }, 10000)) << method;
    if (error != nullptr) *error = pending.error;
    EXPECT_TRUE(error != nullptr || pending.reply) << method << ": " << pending.error;
    return std::move(pending.reply);
  }
  GVariantPtr player(const char* method, GVariant* parameters = nullptr) {
    return call("org.mpris.MediaPlayer2.Player", method, parameters);
  }
  // The property's value (unboxed), or nullptr when it cannot be read (a failure of the test
  // unless `error` takes the reason).
  GVariantPtr get(const char* interface, const char* property, std::string* error = nullptr) {
    const GVariantPtr reply = call("org.freedesktop.DBus.Properties", "Get",
                                   g_variant_new("(ss)", interface, property), error);
    if (!reply) return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply.get(), "(v)", &value);
    return GVariantPtr(value);
  }
  GVariantPtr player_property(const char* property, std::string* error = nullptr) {
    return get("org.mpris.MediaPlayer2.Player", property, error);
  }

  // Waits until the bus has a signal `member` recorded after `from` signals; nullptr if none.
  GVariant* await_signal(const std::string& member, std::size_t from = 0) {
    GVariant* found = nullptr;
    pump_main_until(
        [&] {
          for (std::size_t i = from; i < signals.size(); ++i)
            if (signals[i].member == member) found = signals[i].parameters.get();
          return found != nullptr;
        },
        5000);
    return found;
  }

  std::vector<Signal> signals;

 private:
  GObjectPtr<GDBusConnection> bus_;
  std::string destination_;
  guint subscription_ = 0;
};

}  // namespace tolmar::mpris::testing
