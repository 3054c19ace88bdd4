// The store behind the bridge: answers come on the main thread, in the order asked; without a
// folder every call says why.
#include "core/main_thread.hpp"
#include "store_fixture.hpp"
#include "user_store/user_store_service.hpp"

namespace tolmar::user_store::testing {
namespace {

CommandOutcome wait_for(std::optional<CommandOutcome>& outcome) {
  EXPECT_TRUE(pump_main_until([&] { return outcome.has_value(); }, 10000));
  return outcome.value_or(CommandError{"no reply"});
}

TEST_F(StoreTest, TheServiceAnswersOnTheMainThreadInOrder) {
  UserStoreService service(dir);
  std::optional<CommandOutcome> set, got;
  service.call_async("setting_set", {{"key", "player.speed"}, {"value", 1.25}},
                     [&](CommandOutcome o) { set = std::move(o); });
  service.call_async("setting_get", {{"key", "player.speed"}},
                     [&](CommandOutcome o) { got = std::move(o); });
  EXPECT_EQ(std::get<Json>(wait_for(set)), nullptr);
  EXPECT_EQ(std::get<Json>(wait_for(got)), 1.25);

  std::optional<CommandOutcome> refused;
  service.call_async("setting_get", {{"key", "BAD"}},
                     [&](CommandOutcome o) { refused = std::move(o); });
  EXPECT_NE(std::get<CommandError>(wait_for(refused)).message.find("argument \"key\""),
            std::string::npos);
}

// The window closes a moment after the page's last writes: the service goes with them still
// queued, and the next run finds every one. Their answers, posted after the close, come to the
// main thread when a loop runs again, and each says the write was done.
TEST_F(StoreTest, WritesQueuedAtTheServicesCloseAreAllKept) {
  constexpr int kWrites = 300;
  auto answered = std::make_shared<std::vector<CommandOutcome>>();
  {
    UserStoreService service(dir);
    for (int i = 0; i < kWrites; ++i) {
      service.call_async("setting_set", {{"key", "k" + std::to_string(i)}, {"value", i}},
                         [answered](CommandOutcome o) { answered->push_back(std::move(o)); });
      service.call_async(
          "listening_set",
          {{"track", "fr-fr/hymn/" + std::to_string(i)}, {"position", i + 0.5}, {"duration", 1200}},
          [answered](CommandOutcome o) { answered->push_back(std::move(o)); });
    }
  }
  for (int i = 0; i < kWrites; ++i) {
    ASSERT_EQ(call("setting_get", {{"key", "k" + std::to_string(i)}}), i);
    ASSERT_EQ(call("listening_get", {{"track", "fr-fr/hymn/" + std::to_string(i)}})["position"],
              i + 0.5);
  }
  ASSERT_TRUE(pump_main_until([&] { return answered->size() == 2 * kWrites; }, 10000));
  for (const auto& outcome : *answered) EXPECT_FALSE(is_error(outcome));
}

TEST_F(StoreTest, WithoutAFolderEveryCallSaysWhy) {
  UserStoreService service(std::nullopt);
  std::optional<CommandOutcome> outcome;
  service.call_async("status", json::object(), [&](CommandOutcome o) { outcome = std::move(o); });
  EXPECT_EQ(std::get<CommandError>(wait_for(outcome)).message,
            "the user store is not open: no data folder is known (HOME is not set)");
}

}  // namespace
}  // namespace tolmar::user_store::testing
