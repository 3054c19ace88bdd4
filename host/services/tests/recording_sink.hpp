// Records the events sent to the page, from any thread.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"

namespace tolmar::testing {

struct RecordingSink : EventSink {
  std::mutex mutex;
  std::vector<std::pair<std::string, Json>> events;

  void emit(const std::string& name, const Json& payload) override {
    const std::lock_guard lock(mutex);
    events.emplace_back(name, payload);
  }
  // Whether an event `name` came whose payload has `key` equal to `value`.
  bool has(const std::string& name, const std::string& key, const std::string& value) {
    const std::lock_guard lock(mutex);
    for (const auto& [event, payload] : events)
      if (event == name && payload.is_object() && payload.value(key, "") == value) return true;
    return false;
  }
};

}  // namespace tolmar::testing
