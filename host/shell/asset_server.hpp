// Answers app://localhost/<path> from the embedded front-end files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/embedded_assets.hpp"

namespace tolmar {

struct AssetResponse {
  std::vector<std::uint8_t> body;
  std::string mime;
};

class AssetServer {
 public:
  explicit AssetServer(std::span<const EmbeddedAsset> assets) : assets_(assets) {}

  // `path` is the URI path ("/", "/assets/x.js"); query and fragment already removed.
  // "/" serves index.html. Empty when no such file, or when its bytes do not decompress.
  std::optional<AssetResponse> serve(std::string_view path) const;

  std::size_t count() const { return assets_.size(); }

 private:
  std::span<const EmbeddedAsset> assets_;
};

// Decompresses brotli data of a known decompressed size.
std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> packed,
                                                       std::size_t size);

}  // namespace tolmar
