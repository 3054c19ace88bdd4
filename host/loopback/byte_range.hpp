// The one byte range a media request asks for, from its Range header.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolmar {

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
  std::uint64_t length() const { return last - first + 1; }
};

enum class RangeKind {
  whole,          // no usable Range header: send the whole file
  partial,        // send `range` with 206
  unsatisfiable,  // 416
};

struct RangeRequest {
  RangeKind kind = RangeKind::whole;
  ByteRange range;
};

// Reads a "bytes=" Range header against a file of `size` bytes. Malformed headers are ignored
// (whole file), as HTTP allows; of several ranges only the first is served, which players never
// notice since they ask for one range at a time.
RangeRequest parse_range(std::optional<std::string_view> header, std::uint64_t size);

}  // namespace tolmar
