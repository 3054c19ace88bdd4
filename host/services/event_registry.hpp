// Which events the page listens to, and events the page sends to itself.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/event_sink.hpp"

namespace tolmar {

// Event names: letters, digits, '-', '/', ':' and '_' only, so they are safe in the script that
// delivers them.
bool valid_event_name(const std::string& name);

class EventRegistry {
 public:
  explicit EventRegistry(EventSink& sink);

  // The page tells which events it has handlers for: it keeps its own handlers and says
  // `listen` when one is added and `unlisten` when the last one of an event stops.
  void listen(const std::string& event);
  void unlisten(const std::string& event);
  bool listened(const std::string& event) const;

  // Delivers to the page through the sink (the page's own dispatcher finds its handlers).
  void emit(const std::string& event, const nlohmann::ordered_json& payload);
  // Only the main window exists; any other target has nobody to receive the event.
  void emit_to(const std::string& target, const std::string& event,
               const nlohmann::ordered_json& payload);

 private:
  EventSink& sink_;
  mutable std::mutex mutex_;
  std::set<std::string> listened_;
};

}  // namespace tolmar
