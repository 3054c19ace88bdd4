// Which events the page listens to, and events the page sends to itself.
#pragma once

#include <map>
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

  // Records a page handler id for `event`; returns it.
  long long listen(const std::string& event, long long handler);
  void unlisten(const std::string& event, long long handler);
  bool listened(const std::string& event) const;

  // Delivers to the page through the sink (the page's own dispatcher finds its handlers).
  void emit(const std::string& event, const nlohmann::ordered_json& payload);
  // Only the main window exists; any other target has nobody to receive the event.
  void emit_to(const std::string& target, const std::string& event,
               const nlohmann::ordered_json& payload);

 private:
  EventSink& sink_;
  mutable std::mutex mutex_;
  std::map<std::string, std::set<long long>> listeners_;
};

}  // namespace tolmar
