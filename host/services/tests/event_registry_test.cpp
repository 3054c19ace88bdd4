/*
 * Checks EventRegistry against a sink that records what it is given: which events count as
 * listened, what reaches the page, and which names are refused.
 */
#include "services/event_registry.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

struct RecordingSink : EventSink {
  std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
  void emit(const std::string& name, const nlohmann::ordered_json& payload) override {
    events.emplace_back(name, payload);
  }
};

TEST(EventRegistry, KeepsTrackOfListenedEvents) {
  RecordingSink sink;
  EventRegistry registry(sink);
  // The page says `listen` for each handler it adds and `unlisten` when an event's last one stops.
  registry.listen("download_progress");
  registry.listen("download_progress");
  registry.listen("update_download_progress");
  EXPECT_TRUE(registry.listened("download_progress"));
  registry.unlisten("download_progress");
  // One `unlisten` ends it after two `listen` calls: the registry keeps no count per event.
  EXPECT_FALSE(registry.listened("download_progress"));
  EXPECT_TRUE(registry.listened("update_download_progress"));
  registry.unlisten("never");  // unknown: nothing to do
}

TEST(EventRegistry, EmitsToThePageThroughTheSink) {
  RecordingSink sink;
  EventRegistry registry(sink);
  // Nothing has called listen() here, yet the event reaches the sink: emitting does not depend on
  // listeners.
  registry.emit("theme-changed", {{"dark", true}});
  registry.emit_to("main", "ping", 1);
  registry.emit_to("other-window", "ping", 2);  // no such window
  // Three sends leave two events, as the one to "other-window" is dropped without an error.
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0].first, "theme-changed");
  EXPECT_EQ(sink.events[0].second["dark"], true);
  EXPECT_EQ(sink.events[1].second, 1);
}

TEST(EventRegistry, RefusesNamesThatAreNotPlainWords) {
  RecordingSink sink;
  EventRegistry registry(sink);
  // An empty name, a space, quotes with brackets and a non-ASCII letter are each refused by both
  // calls.
  for (const char* name : {"", "a b", "x');alert(1);//", "é"}) {
    EXPECT_THROW(registry.emit(name, nullptr), std::runtime_error) << name;
    EXPECT_THROW(registry.listen(name), std::runtime_error) << name;
  }
  EXPECT_TRUE(sink.events.empty());
  EXPECT_TRUE(valid_event_name("app://update-status_1:x/y"));
}

}  // namespace
}  // namespace tolmar
