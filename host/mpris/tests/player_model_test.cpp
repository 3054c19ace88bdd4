// The player as the media controls show it: its properties for each state, the position carried
// on between reports, and which changes are announced.
#include "mpris/player_model.hpp"

#include <gtest/gtest.h>

#include "core/owned.hpp"
#include "mpris/tests/sample_reports.hpp"

namespace tolmar::mpris {
namespace {

// The model's clock and positions are in microseconds, while the fields of a report are in
// seconds.
constexpr std::int64_t kSecond = 1'000'000;

// Prints a property with its type where the text alone would not show it, as in int64 or
// objectpath, so the expected strings check types too. Only for names the model has: an unknown
// one gives a null pointer, which cannot be printed.
std::string printed(const PlayerModel& model, const char* name, std::int64_t now = 0) {
  const GVariantPtr value(g_variant_ref_sink(model.property(name, now)));
  const GCharPtr text(g_variant_print(value.get(), TRUE));
  return text.get();
}

// A model after one report that arrived at `now`, the moment from which its position is carried
// on.
PlayerModel with(const PlayerReport& report, std::int64_t now = 0) {
  PlayerModel model;
  model.apply(report, now);
  return model;
}

// The figures below rest on this sample: playing at normal speed, 10 s into a track of 1200 s.
const PlayerReport kPlaying = testing::kSermonPlaying;

TEST(PlayerModel, PropertiesForEachState) {
  PlayerReport paused = kPlaying;
  paused.playing = false;
  // The duration stays 0, which means unknown: such a track can be played and paused but not
  // sought.
  PlayerReport unknown_length{.title = "Stream", .playing = true};
  // can_play is also expected of CanPause, and can_next of CanGoPrevious. That holds only while a
  // sample sets can_next and can_previous alike.
  const struct {
    const char* what;
    PlayerReport report;
    const char* status;
    const char* can_play;
    const char* can_seek;
    const char* can_next;
  } cases[] = {
      {"no player", PlayerReport{}, "'Stopped'", "false", "false", "false"},
      {"playing", kPlaying, "'Playing'", "true", "true", "true"},
      {"paused", paused, "'Paused'", "true", "true", "true"},
      {"length not known yet", unknown_length, "'Playing'", "true", "false", "false"},
  };
  for (const auto& c : cases) {
    const PlayerModel model = with(c.report);
    EXPECT_EQ(printed(model, "PlaybackStatus"), c.status) << c.what;
    EXPECT_EQ(printed(model, "CanPlay"), c.can_play) << c.what;
    EXPECT_EQ(printed(model, "CanPause"), c.can_play) << c.what;
    EXPECT_EQ(printed(model, "CanSeek"), c.can_seek) << c.what;
    EXPECT_EQ(printed(model, "CanGoNext"), c.can_next) << c.what;
    EXPECT_EQ(printed(model, "CanGoPrevious"), c.can_next) << c.what;
    EXPECT_EQ(printed(model, "CanControl"), "true") << c.what;
    // A name the model does not offer gives a null pointer, not a default value.
    EXPECT_EQ(model.property("Volume", 0), nullptr) << c.what;
  }
}

TEST(PlayerModel, MetadataNamesTheTrackItsTitleArtistAndLength) {
  // Without a track the dictionary is empty but keeps its type, a{sv}.
  EXPECT_EQ(printed(with({}), "Metadata"), "@a{sv} {}");
  EXPECT_EQ(printed(with(kPlaying), "Metadata"),
            "{'mpris:trackid': <objectpath '/org/zevozad_tolmar/track/1'>, "
            "'xesam:title': <'12 : The vigil'>, 'xesam:artist': <['Tolmar']>, "
            "'mpris:length': <int64 1200000000>}");
  // No artist and no known length: neither is claimed.
  EXPECT_EQ(printed(with({.title = "Hymn"}), "Metadata"),
            "{'mpris:trackid': <objectpath '/org/zevozad_tolmar/track/1'>, "
            "'xesam:title': <'Hymn'>}");
}

TEST(PlayerModel, TheTrackIdChangesWithTheTrackAndOnlyThen) {
  PlayerModel model;
  EXPECT_EQ(model.track_id(), kNoTrack);
  model.apply(kPlaying, 0);
  // A copy, to compare with after later reports have changed the model.
  const std::string first = model.track_id();
  PlayerReport later = kPlaying;
  later.playing = false;
  later.position = 500;
  model.apply(later, kSecond);
  EXPECT_EQ(model.track_id(), first) << "paused and sought: the same track";
  later.title = "13 : The dawn";
  model.apply(later, 2 * kSecond);
  EXPECT_NE(model.track_id(), first);
  model.apply({}, 3 * kSecond);
  EXPECT_EQ(model.track_id(), kNoTrack);
}

// From 10 s, two seconds at rate 1 give 12 s and at 1.5 give 13 s. After 5000 s the sum would be
// 5010 s, so the length of 1200 s is given instead.
TEST(PlayerModel, ThePositionRunsOnAtTheRateWhilePlayingAndStopsAtTheEnd) {
  PlayerReport fast = kPlaying;
  fast.rate = 1.5;
  const struct {
    const char* what;
    PlayerReport report;
    std::int64_t after;
    std::int64_t position;
  } cases[] = {
      {"playing, 2 s later", kPlaying, 2 * kSecond, 12 * kSecond},
      {"at 1.5x, 2 s later", fast, 2 * kSecond, 13 * kSecond},
      {"paused", {.title = "t", .position = 10, .duration = 20}, 60 * kSecond, 10 * kSecond},
      {"past the end", kPlaying, 5000 * kSecond, 1200 * kSecond},
      {"no player", {}, 5 * kSecond, 0},
  };
  for (const auto& c : cases) {
    // The report arrives at 7 s and not at 0, so a position counted from zero instead of from the
    // report would fail.
    const PlayerModel model = with(c.report, 7 * kSecond);
    EXPECT_EQ(model.position_us(7 * kSecond + c.after), c.position) << c.what;
    EXPECT_EQ(printed(model, "Position", 7 * kSecond + c.after),
              "int64 " + std::to_string(c.position))
        << c.what;
  }
}

TEST(PlayerModel, AReportAnnouncesWhatChangedAndAJumpOfThePosition) {
  PlayerModel model;
  using Names = std::vector<std::string>;
  // Rate and MaximumRate are not in the list: the first report has rate 1, which a closed player
  // shows as well. The names are compared in order.
  PlayerModel::Change change = model.apply(kPlaying, 0);
  EXPECT_EQ(change.properties, (Names{"PlaybackStatus", "Metadata", "CanGoNext", "CanGoPrevious",
                                      "CanPlay", "CanPause", "CanSeek"}));
  EXPECT_FALSE(change.seeked) << "a new track starts where it starts";

  // Playback as expected, 4 s on: nothing to tell (the position is never announced).
  PlayerReport on = kPlaying;
  // After 4 s the model expects 10 + 4 = 14 s. The report is 0.2 s off, which counts as drift and
  // not as a jump.
  on.position = 14.2;
  change = model.apply(on, 4 * kSecond);
  EXPECT_TRUE(change.properties.empty());
  EXPECT_FALSE(change.seeked);

  PlayerReport paused = on;
  paused.playing = false;
  change = model.apply(paused, 4 * kSecond);
  EXPECT_EQ(change.properties, Names{"PlaybackStatus"});

  PlayerReport sought = paused;
  // While paused the expected position stays at 14.2 s, so 600 s is a jump although one second has
  // passed.
  sought.position = 600;
  change = model.apply(sought, 5 * kSecond);
  EXPECT_TRUE(change.properties.empty());
  EXPECT_EQ(change.seeked, 600 * kSecond);

  PlayerReport faster = sought;
  // MaximumRate follows the reported rate, so both are announced.
  faster.rate = 2;
  change = model.apply(faster, 5 * kSecond);
  EXPECT_EQ(change.properties, (Names{"Rate", "MaximumRate"}));

  PlayerReport next = faster;
  next.title = "13 : The dawn";
  // The position falls from 600 s to 0, but the title is new as well: the changed metadata tells
  // of it and no jump is announced.
  next.position = 0;
  next.can_next = false;
  change = model.apply(next, 6 * kSecond);
  EXPECT_EQ(change.properties, (Names{"Metadata", "CanGoNext"}));
  EXPECT_FALSE(change.seeked);

  // CanGoNext is missing because the last report had already made it false. Rate and MaximumRate
  // are there because they return from 2 to 1.
  change = model.apply({}, 7 * kSecond);
  EXPECT_EQ(change.properties, (Names{"PlaybackStatus", "Rate", "Metadata", "MaximumRate",
                                      "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"}));
}

}  // namespace
}  // namespace tolmar::mpris
