/*
 * Turns a call on the Player interface into the command sent to the page, after checking it
 * against the model's last report. player_command picks the action and leaves SetPosition to
 * set_position, whose arguments need checks of their own. The bus counts in microseconds and the
 * page in seconds, so offsets and positions are divided by kMicro here.
 */
#include "mpris/media_command.hpp"

#include <array>
#include <utility>

namespace tolmar::mpris {
namespace {

constexpr double kMicro = 1e6;

std::optional<MediaCommand> set_position(GVariant* parameters, const PlayerModel& model) {
  const gchar* track = nullptr;
  gint64 position = 0;
  g_variant_get(parameters, "(&ox)", &track, &position);
  // A position asked for a track that has gone since, or outside the track, is ignored.
  if (model.track_id() != track || position < 0) return std::nullopt;
  // With no known length (0) there is no upper bound to check, and the position goes through.
  if (model.length_us() > 0 && position > model.length_us()) return std::nullopt;
  return MediaCommand{.action = "set_position", .position = static_cast<double>(position) / kMicro};
}

}  // namespace

Json MediaCommand::payload() const {
  Json payload{{"action", action}};
  // A command without an offset or position gets no such key at all, not a null one.
  if (offset) payload["offset"] = *offset;
  if (position) payload["position"] = *position;
  return payload;
}

std::optional<MediaCommand> player_command(std::string_view method, GVariant* parameters,
                                           const PlayerModel& model) {
  const PlayerReport& report = model.report();
  if (!report.has_track()) return std::nullopt;
  static constexpr std::array<std::pair<std::string_view, const char*>, 4> kPlain = {{
      {"PlayPause", "play_pause"},
      {"Play", "play"},
      {"Pause", "pause"},
      {"Stop", "stop"},
  }};
  for (const auto& [name, action] : kPlain)
    if (method == name) return MediaCommand{.action = action};
  if (method == "Next")
    return report.can_next ? std::optional(MediaCommand{.action = "next"}) : std::nullopt;
  if (method == "Previous")
    return report.can_previous ? std::optional(MediaCommand{.action = "previous"}) : std::nullopt;
  if (method == "Seek") {
    gint64 offset = 0;
    g_variant_get(parameters, "(x)", &offset);
    // An offset of -5000000 becomes -5.0; it is not clamped to the track here.
    return MediaCommand{.action = "seek", .offset = static_cast<double>(offset) / kMicro};
  }
  if (method == "SetPosition") return set_position(parameters, model);
  return std::nullopt;
}

}  // namespace tolmar::mpris
