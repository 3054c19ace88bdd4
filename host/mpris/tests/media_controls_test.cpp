// The media controls as the application runs them: found on the session bus it is given, the
// page's reports through the dispatcher, the desktop's commands as events to the page, and no
// session bus said and survived.
#include "mpris/media_controls.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "mpris/tests/captured_output.hpp"
#include "mpris/tests/private_bus.hpp"
#include "services/tests/recording_sink.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar::mpris {
namespace {

using nlohmann::json;
using testing::CapturedOutput;
using testing::PlayerClient;
using testing::PrivateBus;

// The page's other calls, answered with their name.
struct EchoDispatcher : Dispatcher {
  void dispatch(const std::string& cmd, const nlohmann::json&, std::optional<Bytes>,
                Reply reply) override {
    reply(Json(cmd));
  }
};

CommandOutcome call(Dispatcher& dispatcher, const std::string& cmd, const json& args) {
  std::optional<CommandOutcome> outcome;
  dispatcher.dispatch(cmd, args, std::nullopt, [&](CommandOutcome o) { outcome = std::move(o); });
  return outcome.value_or(CommandError{"no reply"});
}

// The player's status, or "<none>" while it is not on the bus.
std::string status(PlayerClient& client) {
  std::string error;
  const GVariantPtr value = client.player_property("PlaybackStatus", &error);
  return value ? g_variant_get_string(value.get(), nullptr) : "<none>";
}

const std::string kName = player_bus_name(true, ::getpid());

TEST(MediaControls, ThePageReportsThroughTheDispatcherAndTheDesktopsCallsComeBackAsEvents) {
  PrivateBus bus;
  const tolmar::testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
  tolmar::testing::RecordingSink page;
  int raised = 0;
  MediaControls controls(page, kName, {"Zevozad Tolmar", "com.prophettolmar.org"},
                         [&] { ++raised; });
  const auto dispatcher = with_player_reports(std::make_unique<EchoDispatcher>(), controls);
  // Reported before the bus answered: shown once it does.
  const json report = {{"title", "Hymn of the dawn"},
                       {"artist", "Tolmar"},
                       {"playing", true},
                       {"position", 3},
                       {"duration", 200},
                       {"canNext", true},
                       {"canPrevious", true},
                       {"rate", 1}};
  ASSERT_EQ(std::get<Json>(call(*dispatcher, kUpdateOp, report)), Json(nullptr));

  PlayerClient client(bus, kName);
  ASSERT_TRUE(pump_main_until([&] { return status(client) == "Playing"; }, 5000));
  client.player("PlayPause");
  client.player("Seek", g_variant_new("(x)", gint64{-10'000'000}));
  client.call("org.mpris.MediaPlayer2", "Raise");
  EXPECT_TRUE(page.has("media-control", "action", "play_pause"));
  ASSERT_EQ(page.events.size(), 2u);
  EXPECT_EQ(page.events[1].second.dump(), R"({"action":"seek","offset":-10.0})");
  EXPECT_EQ(raised, 1);

  // The page's pause, then its closed player.
  ASSERT_EQ(std::get<Json>(call(*dispatcher, kUpdateOp,
                                json{{"title", "Hymn of the dawn"},
                                     {"artist", "Tolmar"},
                                     {"position", 3.5},
                                     {"duration", 200}})),
            Json(nullptr));
  EXPECT_EQ(status(client), "Paused");
  ASSERT_EQ(std::get<Json>(call(*dispatcher, kUpdateOp, json::object())), Json(nullptr));
  EXPECT_EQ(status(client), "Stopped");

  // A wrong report is refused with its reason; the state stands; other calls pass on.
  const auto refused = call(*dispatcher, kUpdateOp, json{{"title", 7}});
  ASSERT_TRUE(is_error(refused));
  EXPECT_EQ(std::get<CommandError>(refused).message,
            "plugin:mpris|update: argument \"title\" must be a string");
  EXPECT_EQ(status(client), "Stopped");
  EXPECT_EQ(std::get<Json>(call(*dispatcher, "plugin:fs|exists", json::object())),
            Json("plugin:fs|exists"));
}

TEST(MediaControls, WithoutASessionBusItIsSaidOnceAndTheReportsAreStillAnswered) {
  tolmar::testing::TempDir dir;
  const struct {
    const char* what;
    std::string address;
    const char* said;
  } cases[] = {
      {"nothing listens there", "unix:path=" + (dir / "no-bus").string(),
       "Media controls not published: the session bus does not answer"},
      {"not an address", "nowhere", "Media controls not published"},
      // Nothing is started in its place: the runtime folder holds no bus.
      {"none known", "", "Media controls not published: no session bus is known"},
  };
  for (const auto& c : cases) {
    const CapturedOutput output;
    const tolmar::testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.address);
    const tolmar::testing::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
    tolmar::testing::RecordingSink page;
    MediaControls controls(page, kName, {"Zevozad Tolmar", "x"}, {});
    const auto dispatcher = with_player_reports(std::make_unique<EchoDispatcher>(), controls);
    EXPECT_TRUE(
        pump_main_until([&] { return output.text().find(c.said) != std::string::npos; }, 5000))
        << c.what << ": " << output.text();
    EXPECT_EQ(std::get<Json>(call(*dispatcher, kUpdateOp, json{{"title", "t"}})), Json(nullptr))
        << c.what;
  }
}

TEST(MediaControls, GoingAwayWhileTheBusIsStillAnsweringLeavesNothingBehind) {
  PrivateBus bus;
  const tolmar::testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
  tolmar::testing::RecordingSink page;
  { MediaControls controls(page, kName, {"Zevozad Tolmar", "x"}, {}); }
  // The connection's answer comes to nobody; the name was never taken.
  pump_main_until([] { return false; }, 500);
  PlayerClient client(bus, kName);
  EXPECT_EQ(status(client), "<none>");
}

}  // namespace
}  // namespace tolmar::mpris
