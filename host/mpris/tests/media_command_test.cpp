// The desktop's calls as commands for the page's player, and the calls that have no effect.
#include "mpris/media_command.hpp"

#include <gtest/gtest.h>

#include "core/owned.hpp"
#include "mpris/tests/sample_reports.hpp"

namespace tolmar::mpris {
namespace {

// No track before this one.
const PlayerReport kTrack = [] {
  PlayerReport first = testing::kSermonPlaying;
  first.can_previous = false;
  return first;
}();

// Asks player_command as a bus call would; null parameters stand for a method called without
// arguments.
std::optional<MediaCommand> command(const PlayerModel& model, const char* method,
                                    GVariant* parameters = nullptr) {
  // g_variant_new gives a floating reference. Sinking it makes this the owner, so the value is
  // freed on return and a case's parameters can be used only once.
  const GVariantPtr owned(parameters != nullptr ? g_variant_ref_sink(parameters) : nullptr);
  return player_command(method, owned.get(), model);
}

TEST(MediaCommand, EachCallOfTheDesktopAsTheActionThePageTakes) {
  PlayerModel model;
  model.apply(kTrack, 0);
  // The model makes the id, so the SetPosition cases quote it from here instead of spelling it
  // out.
  const std::string track = model.track_id();
  // The bus counts in whole microseconds and commands in seconds: -2'500'000 becomes -2.5 and
  // 90'000'000 becomes 90. The track is 1200 s long, so 1'200'000'000 is its very end and still
  // accepted, while one microsecond more is not.
  const struct {
    const char* method;
    GVariant* parameters;
    std::optional<MediaCommand> expected;
  } cases[] = {
      {"PlayPause", nullptr, MediaCommand{.action = "play_pause"}},
      {"Play", nullptr, MediaCommand{.action = "play"}},
      {"Pause", nullptr, MediaCommand{.action = "pause"}},
      {"Stop", nullptr, MediaCommand{.action = "stop"}},
      {"Next", nullptr, MediaCommand{.action = "next"}},
      // No previous track: the call has no effect.
      {"Previous", nullptr, std::nullopt},
      {"Seek", g_variant_new("(x)", gint64{-2'500'000}),
       MediaCommand{.action = "seek", .offset = -2.5}},
      {"SetPosition", g_variant_new("(ox)", track.c_str(), gint64{90'000'000}),
       MediaCommand{.action = "set_position", .position = 90}},
      {"SetPosition", g_variant_new("(ox)", track.c_str(), gint64{1'200'000'000}),
       MediaCommand{.action = "set_position", .position = 1200}},
      // Another track's position, one before the start or past the end: ignored.
      {"SetPosition", g_variant_new("(ox)", "/org/zevozad_tolmar/track/0", gint64{1}),
       std::nullopt},
      {"SetPosition", g_variant_new("(ox)", track.c_str(), gint64{-1}), std::nullopt},
      {"SetPosition", g_variant_new("(ox)", track.c_str(), gint64{1'200'000'001}), std::nullopt},
      {"OpenUri", g_variant_new("(s)", "file:///x.mp3"), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(command(model, c.method, c.parameters), c.expected) << c.method;
}

// A closed model's own track_id is kNoTrack, so a SetPosition naming it at 0 matches the id and
// lies at the start. It must still give no command.
TEST(MediaCommand, WithoutATrackNothingIsAsked) {
  const PlayerModel closed;
  for (const char* method : {"PlayPause", "Play", "Pause", "Stop", "Next", "Previous"})
    EXPECT_EQ(command(closed, method), std::nullopt) << method;
  EXPECT_EQ(command(closed, "Seek", g_variant_new("(x)", gint64{5})), std::nullopt);
  EXPECT_EQ(command(closed, "SetPosition", g_variant_new("(ox)", kNoTrack, gint64{0})),
            std::nullopt);
}

// The exact text is compared: an offset or position that is not set has to be absent, not null.
// The number 90 prints as 90.0 because it is held as floating point.
TEST(MediaCommand, ThePayloadCarriesOnlyWhatTheActionNeeds) {
  EXPECT_EQ(MediaCommand{.action = "next"}.payload().dump(), R"({"action":"next"})");
  EXPECT_EQ((MediaCommand{.action = "seek", .offset = -2.5}).payload().dump(),
            R"({"action":"seek","offset":-2.5})");
  EXPECT_EQ((MediaCommand{.action = "set_position", .position = 90}).payload().dump(),
            R"({"action":"set_position","position":90.0})");
}

}  // namespace
}  // namespace tolmar::mpris
