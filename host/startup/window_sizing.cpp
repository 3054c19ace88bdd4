/*
 * Takes nine tenths of each monitor side, then halves the remainder for the offset, so sizes are
 * computed before positions.
 */
#include "startup/window_sizing.hpp"

#include <algorithm>
#include <cmath>

namespace tolmar {
namespace {

std::uint32_t ninety_percent(std::int64_t extent) {
  const double scaled = static_cast<double>(extent) * 0.9;
  // Converting a negative or oversized double to an unsigned integer is undefined, so the clamp
  // must precede the cast.
  const double clamped = std::clamp(scaled, 0.0, 4294967295.0);
  return static_cast<std::uint32_t>(std::trunc(clamped));
}

// Signed 32-bit halving that truncates toward zero; anything below 1 becomes 0.
std::int32_t centre_offset(std::int64_t extent, std::uint32_t size) {
  const auto gap = static_cast<std::int32_t>(static_cast<std::int64_t>(extent) - size);
  const std::int32_t half = gap / 2;
  // A side of -100 has size 0, gap -100 and half -50, hence offset 0.
  return half < 1 ? 0 : half;
}

}  // namespace

WindowPlacement place_window(std::int64_t monitor_width, std::int64_t monitor_height) {
  const std::uint32_t w = ninety_percent(monitor_width);
  const std::uint32_t h = ninety_percent(monitor_height);
  return {w, h, centre_offset(monitor_width, w), centre_offset(monitor_height, h)};
}

}  // namespace tolmar
