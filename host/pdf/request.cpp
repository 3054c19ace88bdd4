/*
 * Splits a byte-call body into views of its JSON and its picture without copying either, so the
 * body must outlive the result.
 */
#include "pdf/request.hpp"

#include "pdf/document.hpp"

namespace tolmar::pdf {

RenderRequest split_request(std::span<const std::uint8_t> body) {
  if (body.size() < 4) throw DocumentError("PDF request: shorter than its length field");
  const std::uint64_t length = std::uint64_t{body[0]} | std::uint64_t{body[1]} << 8 |
                               std::uint64_t{body[2]} << 16 | std::uint64_t{body[3]} << 24;
  // The size is at least 4 here, so the subtraction cannot wrap.
  if (length > body.size() - 4) throw DocumentError("PDF request: the document runs past the end");
  const auto* json = reinterpret_cast<const char*>(body.data() + 4);
  return {std::string_view(json, length), body.subspan(4 + length)};
}

}  // namespace tolmar::pdf
