/*
 * Joins the page's player to the session bus in both directions. Reports come in through the
 * dispatcher wrapper, are parsed and reach update, which stores the latest and forwards it once
 * the service exists; commands travel back through the hook given to the service and leave as page
 * events. The service is created in the callback of the asynchronous connect, so until then, or
 * for good when no bus is reached, reports are merely stored.
 */
#include "mpris/media_controls.hpp"

#include <iostream>
#include <stdexcept>

#include "core/main_thread.hpp"
#include "mpris/session_bus_address.hpp"

namespace tolmar::mpris {
namespace {

// Owns the wrapped dispatcher but only refers to the controls, which must outlive it.
class PlayerReportRoute : public Dispatcher {
 public:
  PlayerReportRoute(std::unique_ptr<Dispatcher> inner, MediaControls& controls)
      : inner_(std::move(inner)), controls_(controls) {}

  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    if (cmd != kUpdateOp) return inner_->dispatch(cmd, args, std::move(body), std::move(reply));
    try {
      controls_.update(parse_player_report(args));
      reply(Json(nullptr));
    } catch (const std::exception& e) {
      // When parsing throws, the page gets the parser's message and the last good report stays,
      // because update was not reached.
      reply(CommandError{e.what()});
    }
  }

 private:
  std::unique_ptr<Dispatcher> inner_;
  MediaControls& controls_;
};

}  // namespace

std::string player_bus_name(bool own_instance, pid_t pid) {
  return own_instance ? std::string(kBusName) + ".instance" + std::to_string(pid) : kBusName;
}

MediaControls::MediaControls(EventSink& page, std::string bus_name, PlayerIdentity identity,
                             std::function<void()> raise)
    : page_(page),
      bus_name_(std::move(bus_name)),
      identity_(std::move(identity)),
      raise_(std::move(raise)),
      connecting_(g_cancellable_new()) {
  // A connection of our own rather than the process's shared one, which ends the program when
  // the bus goes away: losing the media controls is no reason to close the reader.
  const std::optional<std::string> address = session_bus_address();
  if (!address) {
    std::cout << "⚠️ Media controls not published: no session bus is known "
                 "(DBUS_SESSION_BUS_ADDRESS is not set)"
              << std::endl;
    return;
  }
  // Connecting takes round trips to the bus: the window does not wait for them. The answer's
  // callback owns what it is given; the controls forget themselves there if they go first.
  waiting_ = new Waiting{this};
  g_dbus_connection_new_for_address(
      address->c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, connecting_.get(),
      +[](GObject*, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Waiting> waiting(static_cast<Waiting*>(data));
        ErrorSlot failure;
        const GObjectPtr<GDBusConnection> bus(
            g_dbus_connection_new_for_address_finish(result, failure.out()));
        MediaControls* self = waiting->controls;
        if (self == nullptr) return;  // the controls went first
        // The Waiting record is freed when this callback returns; a pointer left here would make
        // the destructor write to freed memory.
        self->waiting_ = nullptr;
        if (!bus) {
          std::cout << "⚠️ Media controls not published: the session bus does not answer ("
                    << failure.message() << ")" << std::endl;
          return;
        }
        self->publish_on(bus.get());
      },
      waiting_);
}

MediaControls::~MediaControls() {
  // The record is cleared first: a cancelled connect still runs its callback later, which must
  // find no controls to touch. A null waiting_ means the callback has already run or no connect
  // was started.
  if (waiting_ != nullptr) waiting_->controls = nullptr;
  g_cancellable_cancel(connecting_.get());
}

void MediaControls::publish_on(GDBusConnection* bus) {
  run_guarded("publishing the media controls", [&] {
    // The command hook captures this, which holds because service_ belongs to the controls and, as
    // the last member, is destroyed first. If the constructor throws, service_ stays empty.
    service_ = std::make_unique<MprisService>(
        bus, bus_name_, identity_,
        PlayerHooks{
            .command =
                [this](const MediaCommand& c) { page_.emit(kMediaControlEvent, c.payload()); },
            .raise = raise_,
        });
    service_->update(latest_);
  });
}

void MediaControls::update(const PlayerReport& report) {
  latest_ = report;
  if (service_) service_->update(report);
}

std::unique_ptr<Dispatcher> with_player_reports(std::unique_ptr<Dispatcher> inner,
                                                MediaControls& controls) {
  return std::make_unique<PlayerReportRoute>(std::move(inner), controls);
}

}  // namespace tolmar::mpris
