// Decoding the document's picture into a cairo surface. JPEG pictures keep their own bytes, so the
// PDF embeds them as they are instead of re-encoding the pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/owned.hpp"

namespace tolmar::pdf {

using SurfaceOwned = Owned<cairo_surface_t, cairo_surface_destroy>;

struct DecodedPicture {
  SurfaceOwned surface;
  int width = 0;
  int height = 0;
};

// The picture, or nullopt with `why` set when it cannot be decoded.
std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace tolmar::pdf
