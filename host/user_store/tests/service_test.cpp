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

TEST_F(StoreTest, WithoutAFolderEveryCallSaysWhy) {
  UserStoreService service(std::nullopt);
  std::optional<CommandOutcome> outcome;
  service.call_async("status", json::object(), [&](CommandOutcome o) { outcome = std::move(o); });
  EXPECT_EQ(std::get<CommandError>(wait_for(outcome)).message,
            "the user store is not open: no data folder is known (HOME is not set)");
}

}  // namespace
}  // namespace tolmar::user_store::testing
