// Where the main window goes on the primary monitor: 90 % of it, centred from the desktop origin.
#pragma once

#include <cstdint>

namespace tolmar {

struct WindowPlacement {
  std::uint32_t width;
  std::uint32_t height;
  std::int32_t x;
  std::int32_t y;
};

// `monitor_width` and `monitor_height` are physical pixels (geometry × integer scale).
WindowPlacement place_window(std::int64_t monitor_width, std::int64_t monitor_height);

}  // namespace tolmar
