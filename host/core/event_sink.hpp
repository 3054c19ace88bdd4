// Host-to-page events. The bridge delivers them to every window; tests record them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tolmar {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // May be called from any thread; implementations hand the event to the main thread.
  virtual void emit(const std::string& name, const nlohmann::ordered_json& payload) = 0;
};

}  // namespace tolmar
