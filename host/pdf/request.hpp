// The body of a render_pdf call: the document's JSON and the picture's bytes, framed as
//   [length of the JSON: 4 bytes, little-endian] [JSON, UTF-8] [picture bytes, possibly none]
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tolmar::pdf {

struct RenderRequest {
  std::string_view document;
  std::span<const std::uint8_t> picture;
};

// Views into `body`; throws DocumentError when the frame does not hold together.
RenderRequest split_request(std::span<const std::uint8_t> body);

}  // namespace tolmar::pdf
