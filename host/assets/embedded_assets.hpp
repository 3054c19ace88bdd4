// The front-end files compiled into the program, each brotli-compressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolmar {

struct EmbeddedAsset {
  std::string_view path;  // "/index.html", "/assets/index-1a2b.js"
  std::string_view mime;
  std::span<const std::uint8_t> brotli;
  std::size_t size;  // decompressed
};

std::span<const EmbeddedAsset> embedded_assets();

}  // namespace tolmar
