/*
 * Compresses text with the real Brotli encoder, giving tests genuine packed data.
 */
#include <brotli/encode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolmar {
bool test_brotli_encode(const std::string& text, std::vector<std::uint8_t>& out,
                        std::size_t& size) {
  // On entry size is the capacity of out, on return the compressed length; too small a buffer
  // yields false.
  return BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                               text.size(), reinterpret_cast<const std::uint8_t*>(text.data()),
                               &size, out.data()) == BROTLI_TRUE;
}
}  // namespace tolmar
