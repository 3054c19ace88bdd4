/*
 * Keeps the set of event names the page has handlers for and passes events on to the sink. The
 * mutex guards that set alone, so the sink is called without the lock held. Emitting does not
 * consult the set; it is read through listened().
 */
#include "services/event_registry.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tolmar {

bool valid_event_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

namespace {
void require_name(const std::string& event) {
  if (!valid_event_name(event)) throw std::runtime_error("invalid event name \"" + event + "\"");
}
}  // namespace

EventRegistry::EventRegistry(EventSink& sink) : sink_(sink) {}

void EventRegistry::listen(const std::string& event) {
  require_name(event);
  std::lock_guard lock(mutex_);
  listened_.insert(event);
}

void EventRegistry::unlisten(const std::string& event) {
  // No name check is needed: erasing a name that was not added changes nothing.
  std::lock_guard lock(mutex_);
  listened_.erase(event);
}

bool EventRegistry::listened(const std::string& event) const {
  std::lock_guard lock(mutex_);
  return listened_.contains(event);
}

void EventRegistry::emit(const std::string& event, const nlohmann::ordered_json& payload) {
  require_name(event);
  sink_.emit(event, payload);
}

void EventRegistry::emit_to(const std::string& target, const std::string& event,
                            const nlohmann::ordered_json& payload) {
  // Checked before the target, so a bad name throws for other targets too.
  require_name(event);
  if (target == "main") sink_.emit(event, payload);
}

}  // namespace tolmar
