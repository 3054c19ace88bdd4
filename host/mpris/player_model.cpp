/*
 * Works out property values and the differences between two reports. Each value is computed on
 * request from the stored report and, for the position, the time since it arrived; apply compares
 * the values from before and after it swaps the report in. The times passed as now_us must come
 * from one clock, since the position is carried on by their difference.
 */
#include "mpris/player_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/owned.hpp"

namespace tolmar::mpris {
namespace {

constexpr double kMicro = 1e6;
// Reports come at every change the page sees; a position further than this from where playback
// should be is a jump the clients are told of.
constexpr std::int64_t kJumpUs = 1'000'000;

std::int64_t micro(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * kMicro));
}

GVariant* metadata(const PlayerReport& report, const std::string& track_id, std::int64_t length) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  if (report.has_track()) {
    g_variant_builder_add(&builder, "{sv}", "mpris:trackid",
                          g_variant_new_object_path(track_id.c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:title",
                          g_variant_new_string(report.title.c_str()));
    if (!report.artist.empty()) {
      const char* artists[] = {report.artist.c_str(), nullptr};
      g_variant_builder_add(&builder, "{sv}", "xesam:artist", g_variant_new_strv(artists, 1));
    }
    // An unknown length is left out instead of being published as zero.
    if (length > 0)
      g_variant_builder_add(&builder, "{sv}", "mpris:length", g_variant_new_int64(length));
  }
  return g_variant_builder_end(&builder);
}

}  // namespace

const std::vector<std::string>& PlayerModel::property_names() {
  // Each name needs a branch in property, because apply passes the result to g_variant_ref_sink,
  // which cannot take a null.
  static const std::vector<std::string> names = {
      "PlaybackStatus", "Rate",          "Metadata", "Position", "MinimumRate", "MaximumRate",
      "CanGoNext",      "CanGoPrevious", "CanPlay",  "CanPause", "CanSeek",     "CanControl",
  };
  return names;
}

std::string PlayerModel::track_id() const {
  if (!report_.has_track()) return kNoTrack;
  return "/org/zevozad_tolmar/track/" + std::to_string(track_number_);
}

std::int64_t PlayerModel::length_us() const { return micro(report_.duration); }

// A report of 10 s at rate 1.5, read 4 s later while playing, gives 10 + 4 * 1.5 = 16 s; with a
// duration of 15 s the result stops at 15000000. A duration of 0 sets no limit.
std::int64_t PlayerModel::position_us(std::int64_t now_us) const {
  double position = report_.position;
  if (report_.playing)
    position += static_cast<double>(now_us - reported_at_us_) / kMicro * report_.rate;
  if (report_.duration > 0) position = std::min(position, report_.duration);
  return micro(std::max(position, 0.0));
}

GVariant* PlayerModel::property(std::string_view name, std::int64_t now_us) const {
  const bool track = report_.has_track();
  if (name == "PlaybackStatus")
    return g_variant_new_string(!track ? "Stopped" : report_.playing ? "Playing" : "Paused");
  if (name == "Rate") return g_variant_new_double(report_.rate);
  // The page alone sets the speed: the range offered is the one point it is at (and 1).
  if (name == "MinimumRate") return g_variant_new_double(std::min(1.0, report_.rate));
  // At a rate of 1.5 the range is 1 to 1.5; at 0.75 it is 0.75 to 1.
  if (name == "MaximumRate") return g_variant_new_double(std::max(1.0, report_.rate));
  if (name == "Metadata") return metadata(report_, track_id(), length_us());
  if (name == "Position") return g_variant_new_int64(position_us(now_us));
  if (name == "CanGoNext") return g_variant_new_boolean(track && report_.can_next);
  if (name == "CanGoPrevious") return g_variant_new_boolean(track && report_.can_previous);
  if (name == "CanPlay" || name == "CanPause") return g_variant_new_boolean(track);
  if (name == "CanSeek") return g_variant_new_boolean(track && report_.duration > 0);
  if (name == "CanControl") return g_variant_new_boolean(true);
  return nullptr;
}

PlayerModel::Change PlayerModel::apply(const PlayerReport& report, std::int64_t now_us) {
  // The old values and the expected position must be taken before report_ is replaced. Position is
  // captured too, though not compared, so that the indexes match property_names.
  std::vector<GVariantPtr> before;
  for (const auto& name : property_names())
    before.emplace_back(g_variant_ref_sink(property(name, now_us)));
  const std::int64_t expected = position_us(now_us);
  const bool same_track = report.title == report_.title && report.artist == report_.artist;
  // Title and artist together stand for the track, so two neighbours with the same pair count as
  // one. A report without a track leaves the number alone.
  if (!same_track && report.has_track()) ++track_number_;
  report_ = report;
  reported_at_us_ = now_us;

  Change change;
  for (std::size_t i = 0; i < property_names().size(); ++i) {
    const auto& name = property_names()[i];
    if (name == "Position") continue;  // read when wanted, never announced
    const GVariantPtr after(g_variant_ref_sink(property(name, now_us)));
    if (!g_variant_equal(before[i].get(), after.get())) change.properties.push_back(name);
  }
  const std::int64_t now_at = position_us(now_us);
  // If 16 s was expected, a report of 16.4 s passes as drift, while one of 40 s gives seeked =
  // 40000000. A new track starting at 0 is no seek, hence the same_track test.
  if (same_track && report.has_track() && std::llabs(now_at - expected) > kJumpUs)
    change.seeked = now_at;
  return change;
}

}  // namespace tolmar::mpris
