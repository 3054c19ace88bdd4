// The player published on a real bus (a private dbus-daemon), called and read by a client the
// way the desktop's media panel and media keys do.
#include <gtest/gtest.h>
#include <unistd.h>

#include "mpris/media_controls.hpp"
#include "mpris/mpris_service.hpp"
#include "mpris/tests/captured_output.hpp"
#include "mpris/tests/private_bus.hpp"
#include "mpris/tests/sample_reports.hpp"

namespace tolmar::mpris {
namespace {

using testing::CapturedOutput;
using testing::PlayerClient;
using testing::PrivateBus;

constexpr const char* kRoot = "org.mpris.MediaPlayer2";

const PlayerReport kTrack = testing::kSermonPlaying;

std::string printed(const GVariantPtr& value) {
  if (!value) return "<none>";
  const GCharPtr text(g_variant_print(value.get(), TRUE));
  return text.get();
}

// What a value of the vardict `dict` holds under `key`, printed.
std::string entry(GVariant* dict, const char* key) {
  // The lookup takes the value out of its variant box and returns a new reference, which the
  // temporary owns, or null when the key is missing.
  return printed(GVariantPtr(g_variant_lookup_value(dict, key, nullptr)));
}

// One private daemon with two connections: the service publishes on `server`, and `client` calls
// it from its own. Both are served by the default main context, so a reply arrives only while a
// wait runs it.
class PublishedPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks only record what they are given, so a test can compare the commands and count the
    // raises.
    service = std::make_unique<MprisService>(
        server.get(), name, PlayerIdentity{"Zevozad Tolmar", "com.prophettolmar.org"},
        PlayerHooks{.command = [this](const MediaCommand& c) { commands.push_back(c); },
                    .raise = [this] { ++raised; }});
    // The bus grants the name asynchronously. Without this wait a test could call a name that
    // nobody holds yet.
    ASSERT_TRUE(pump_main_until([&] { return service->owns_name(); }, 5000));
  }

  // Declared before the connections and the service, so the daemon is stopped only after they are
  // gone.
  PrivateBus bus;
  // The service is given a plain pointer to this connection, so the connection is declared first
  // and outlives it.
  GObjectPtr<GDBusConnection> server = bus.connect();
  std::string name = player_bus_name(true, ::getpid());
  std::unique_ptr<MprisService> service;
  std::vector<MediaCommand> commands;
  int raised = 0;
  PlayerClient client{bus, name};
};

TEST_F(PublishedPlayer, TheRootInterfaceNamesTheProgramAndRaisesItsWindow) {
  const struct {
    const char* property;
    const char* value;
  } cases[] = {
      {"Identity", "'Zevozad Tolmar'"},
      {"DesktopEntry", "'com.prophettolmar.org'"},
      {"CanQuit", "false"},
      {"CanRaise", "true"},
      {"HasTrackList", "false"},
      {"SupportedUriSchemes", "@as []"},
      {"SupportedMimeTypes", "@as []"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printed(client.get(kRoot, c.property)), c.value) << c.property;
  client.call(kRoot, "Raise");
  // The call has waited for its reply, so the hook's effect can be checked at once.
  EXPECT_EQ(raised, 1);
  // The desktop may not close the reader: Quit answers and changes nothing.
  client.call(kRoot, "Quit");
  // A further read shows that the service still answers after Quit.
  EXPECT_EQ(printed(client.get(kRoot, "Identity")), "'Zevozad Tolmar'");
}

// Having no effect is not an error: client.player fails the test when a call gets no reply, so
// each of these has to be answered although no command comes of it.
TEST_F(PublishedPlayer, WithoutAPlayerItIsStoppedAndCallsAskNothing) {
  EXPECT_EQ(printed(client.player_property("PlaybackStatus")), "'Stopped'");
  EXPECT_EQ(printed(client.player_property("Metadata")), "@a{sv} {}");
  EXPECT_EQ(printed(client.player_property("Position")), "int64 0");
  for (const char* method : {"PlayPause", "Play", "Pause", "Stop", "Next", "Previous"})
    client.player(method);
  client.player("Seek", g_variant_new("(x)", gint64{5'000'000}));
  EXPECT_TRUE(commands.empty());
}

TEST_F(PublishedPlayer, TheReportShowsInItsPropertiesAndIsAnnounced) {
  service->update(kTrack);
  // The pointer belongs to the client's record of signals and stays valid as long as that entry is
  // kept.
  GVariant* changed = client.await_signal("PropertiesChanged");
  ASSERT_NE(changed, nullptr);
  // PropertiesChanged carries the interface's name first and then a dictionary of the changed
  // values.
  const GVariantPtr interface(g_variant_get_child_value(changed, 0));
  const GVariantPtr values(g_variant_get_child_value(changed, 1));
  EXPECT_EQ(printed(interface), "'org.mpris.MediaPlayer2.Player'");
  EXPECT_EQ(entry(values.get(), "PlaybackStatus"), "'Playing'");
  EXPECT_EQ(entry(values.get(), "Position"), "<none>") << "the position is read, not announced";

  const GVariantPtr metadata = client.player_property("Metadata");
  ASSERT_TRUE(metadata);
  EXPECT_EQ(entry(metadata.get(), "xesam:title"), "'12 : The vigil'");
  EXPECT_EQ(entry(metadata.get(), "xesam:artist"), "['Tolmar']");
  EXPECT_EQ(entry(metadata.get(), "mpris:length"), "int64 1200000000");
  // The id is taken from the service's model: the bus has to show the same one, since SetPosition
  // is checked against it.
  EXPECT_EQ(entry(metadata.get(), "mpris:trackid"),
            "objectpath '" + service->model().track_id() + "'");
  const struct {
    const char* property;
    const char* value;
  } cases[] = {
      {"PlaybackStatus", "'Playing'"},
      {"Rate", "1.0"},
      {"MinimumRate", "1.0"},
      {"MaximumRate", "1.0"},
      {"CanGoNext", "true"},
      {"CanGoPrevious", "true"},
      {"CanPlay", "true"},
      {"CanPause", "true"},
      {"CanSeek", "true"},
      {"CanControl", "true"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printed(client.player_property(c.property)), c.value) << c.property;
  // A media panel reads them all at once.
  const GVariantPtr all = client.call("org.freedesktop.DBus.Properties", "GetAll",
                                      g_variant_new("(s)", "org.mpris.MediaPlayer2.Player"));
  ASSERT_TRUE(all);
  // The reply is a tuple holding one dictionary. Its size is compared with the model's list of
  // names, so a property left out of GetAll is noticed.
  const GVariantPtr dict(g_variant_get_child_value(all.get(), 0));
  EXPECT_EQ(g_variant_n_children(dict.get()), PlayerModel::property_names().size());
  EXPECT_EQ(entry(dict.get(), "PlaybackStatus"), "'Playing'");
  // Playing on from 10 s since the report, a moment ago.
  gint64 position = 0;
  // The position runs on with real time, so only a range can be checked: from the reported 10 s up
  // to 15 s, which leaves a slow run some room.
  g_variant_get(client.player_property("Position").get(), "x", &position);
  EXPECT_GE(position, 10'000'000);
  EXPECT_LT(position, 15'000'000);

  // A jump the page reports is told with Seeked, at the new position.
  const std::size_t seen = client.signals.size();
  PlayerReport sought = kTrack;
  // Playback stands near 10 s, so 600 s is far from what the model expects.
  sought.position = 600;
  service->update(sought);
  // Counting from `seen` leaves out the signals recorded before this report.
  GVariant* seeked = client.await_signal("Seeked", seen);
  ASSERT_NE(seeked, nullptr);
  gint64 at = 0;
  g_variant_get(seeked, "(x)", &at);
  // The signal gives microseconds: at least the reported 600 s, and less than one second beyond
  // it.
  EXPECT_GE(at, 600'000'000);
  EXPECT_LT(at, 601'000'000);
}

TEST_F(PublishedPlayer, EachCallReachesThePlayerAsItsCommand) {
  service->update(kTrack);
  const std::string track = service->model().track_id();
  // Times sent in microseconds come back as seconds: 30'000'000 becomes an offset of 30. The calls
  // consume their floating parameters, so a case can be sent only once.
  const struct {
    const char* method;
    GVariant* parameters;
    MediaCommand expected;
  } cases[] = {
      {"PlayPause", nullptr, {.action = "play_pause"}},
      {"Play", nullptr, {.action = "play"}},
      {"Pause", nullptr, {.action = "pause"}},
      {"Stop", nullptr, {.action = "stop"}},
      {"Next", nullptr, {.action = "next"}},
      {"Previous", nullptr, {.action = "previous"}},
      {"Seek", g_variant_new("(x)", gint64{30'000'000}), {.action = "seek", .offset = 30}},
      {"SetPosition",
       g_variant_new("(ox)", track.c_str(), gint64{45'000'000}),
       {.action = "set_position", .position = 45}},
  };
  for (const auto& c : cases) {
    // Emptied before each call, so the comparison also proves that one call gives exactly one
    // command.
    commands.clear();
    client.player(c.method, c.parameters);
    EXPECT_EQ(commands, std::vector<MediaCommand>{c.expected}) << c.method;
  }
  // A method the player does not have is the bus's error, not a command.
  std::string error;
  commands.clear();
  // Passing `error` makes a failed call an expected outcome; without it the client would record a
  // test failure.
  client.call("org.mpris.MediaPlayer2.Player", "OpenUri", g_variant_new("(s)", "file:///a"),
              &error);
  EXPECT_NE(error, "");
  EXPECT_TRUE(commands.empty());
}

TEST_F(PublishedPlayer, ASecondHolderOfTheNameIsToldItIsNotItsAndTheFirstKeepsIt) {
  // Starts before the second service exists, so that its message is caught.
  const CapturedOutput output;
  // A bus name belongs to a connection, so a rival holder needs one of its own.
  const GObjectPtr<GDBusConnection> other = bus.connect();
  MprisService second(other.get(), name, {"Another", "another"}, {});
  // The condition is never true, so this runs the main context for the full 300 ms and gives the
  // bus time to refuse the name.
  pump_main_until([] { return false; }, 300);
  EXPECT_FALSE(second.owns_name());
  EXPECT_NE(output.text().find("the bus name " + name + " is not ours"), std::string::npos)
      << output.text();
  EXPECT_TRUE(service->owns_name());
  // The name still leads to the first service: the identity read is not "Another".
  EXPECT_EQ(printed(client.get(kRoot, "Identity")), "'Zevozad Tolmar'");
}

// The process id is used only when the first argument is true; otherwise the name is fixed and
// 4321 does not appear in it.
TEST(PlayerBusName, ATestDriversCopyTakesANameOfItsOwn) {
  EXPECT_EQ(player_bus_name(false, 4321), "org.mpris.MediaPlayer2.zevozad_tolmar");
  EXPECT_EQ(player_bus_name(true, 4321), "org.mpris.MediaPlayer2.zevozad_tolmar.instance4321");
}

}  // namespace
}  // namespace tolmar::mpris
