// The desktop's media controls for the page's player: the player published on the session bus
// once the bus answers, the page's reports shown there and the desktop's commands sent to the
// page as "media-control" events. No session bus is said once and costs nothing else.
#pragma once

#include <gio/gio.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/dispatcher.hpp"
#include "core/event_sink.hpp"
#include "core/owned.hpp"
#include "mpris/mpris_service.hpp"

namespace tolmar::mpris {

inline constexpr const char* kBusName = "org.mpris.MediaPlayer2.zevozad_tolmar";

// A test driver's copy takes a name of its own (".instance<pid>"), so copies side by side never
// take each other's.
std::string player_bus_name(bool own_instance, pid_t pid);

class MediaControls {
 public:
  MediaControls(EventSink& page, std::string bus_name, PlayerIdentity identity,
                std::function<void()> raise);
  ~MediaControls();
  MediaControls(const MediaControls&) = delete;
  MediaControls& operator=(const MediaControls&) = delete;

  // Kept until the bus is there, then shown.
  void update(const PlayerReport& report);

 private:
  void publish_on(GDBusConnection* bus);

  EventSink& page_;
  std::string bus_name_;
  PlayerIdentity identity_;
  std::function<void()> raise_;
  PlayerReport latest_;
  struct Waiting {
    MediaControls* controls;
  };
  Waiting* waiting_ = nullptr;  // owned by the pending connection's callback
  GObjectPtr<GCancellable> connecting_;
  std::unique_ptr<MprisService> service_;
};

// `inner` with the page's reports of its player (kUpdateOp) answered by `controls`.
std::unique_ptr<Dispatcher> with_player_reports(std::unique_ptr<Dispatcher> inner,
                                                MediaControls& controls);

}  // namespace tolmar::mpris
