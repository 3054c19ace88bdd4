/*
 * Finds an embedded file by its exact path and unpacks it anew for each request; nothing is
 * cached.
 */
#include "shell/asset_server.hpp"

#include <brotli/decode.h>

namespace tolmar {

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> packed,
                                                       std::size_t size) {
  std::vector<std::uint8_t> out(size);
  std::size_t decoded = size;
  // decoded goes in as the room in out and comes back as the count of bytes written. Longer data
  // fails to decode; shorter data is caught by the comparison.
  if (BrotliDecoderDecompress(packed.size(), packed.data(), &decoded, out.data()) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != size)
    return std::nullopt;
  return out;
}

std::optional<AssetResponse> AssetServer::serve(std::string_view path) const {
  if (path.empty() || path == "/") path = "/index.html";
  for (const auto& asset : assets_) {
    if (asset.path != path) continue;
    auto body = brotli_decode(asset.brotli, asset.size);
    if (!body) return std::nullopt;
    return AssetResponse{std::move(*body), std::string(asset.mime)};
  }
  return std::nullopt;
}

}  // namespace tolmar
