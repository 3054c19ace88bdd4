/*
 * Checks the page's JSON arguments and turns them into a PlayerReport, or throws
 * std::invalid_argument saying what is wrong. The small readers each handle one type and treat a
 * missing or null argument as its default; parse_player_report then applies the rules that concern
 * single fields further or span several.
 */
#include "mpris/player_report.hpp"

#include <cmath>
#include <stdexcept>

namespace tolmar::mpris {
namespace {

[[noreturn]] void wrong(const char* name, const char* expected) {
  throw std::invalid_argument(std::string(kUpdateOp) + ": argument \"" + name + "\" must be " +
                              expected);
}

const nlohmann::json* find(const nlohmann::json& args, const char* name) {
  const auto it = args.find(name);
  return it == args.end() || it->is_null() ? nullptr : &*it;
}

std::string text(const nlohmann::json& args, const char* name) {
  const auto* value = find(args, name);
  if (value == nullptr) return "";
  if (!value->is_string()) wrong(name, "a string");
  return value->get<std::string>();
}

bool flag(const nlohmann::json& args, const char* name) {
  const auto* value = find(args, name);
  if (value == nullptr) return false;
  if (!value->is_boolean()) wrong(name, "true or false");
  return value->get<bool>();
}

// A finite number of seconds, never negative; an absent one is `fallback`.
double seconds(const nlohmann::json& args, const char* name, double fallback) {
  const auto* value = find(args, name);
  if (value == nullptr) return fallback;
  if (!value->is_number()) wrong(name, "a number");
  const double number = value->get<double>();
  // The finite test is needed beside the sign test, since NaN < 0 is false.
  if (!std::isfinite(number) || number < 0) wrong(name, "a finite number, not negative");
  return number;
}

}  // namespace

PlayerReport parse_player_report(const nlohmann::json& args) {
  if (!args.is_object())
    throw std::invalid_argument(std::string(kUpdateOp) + ": arguments must be an object");
  // Fields are read in the order written, so the first bad one is reported. They are checked even
  // when there is no track: a bad position is refused, not dropped with the rest.
  PlayerReport report{
      .title = text(args, "title"),
      .artist = text(args, "artist"),
      .playing = flag(args, "playing"),
      .position = seconds(args, "position", 0),
      .duration = seconds(args, "duration", 0),
      .can_next = flag(args, "canNext"),
      .can_previous = flag(args, "canPrevious"),
      .rate = seconds(args, "rate", 1),
  };
  // seconds lets zero through, which suits a position but not a speed.
  if (report.rate == 0) wrong("rate", "above zero");
  // The element may report a position a little past a duration it has not corrected yet.
  if (report.duration > 0 && report.position > report.duration) report.position = report.duration;
  // Nothing plays without a track.
  if (!report.has_track()) report = PlayerReport{};
  return report;
}

}  // namespace tolmar::mpris
