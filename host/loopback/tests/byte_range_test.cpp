/*
 * Pins down what parse_range makes of a Range header and a file size, through a table of headers
 * for one size and a few calls with size zero. Results fall into three kinds: whole when the
 * header is absent or malformed, partial with the offsets to send, and unsatisfiable when the
 * header is well formed but selects no byte of the file.
 */
#include "loopback/byte_range.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tolmar {
namespace {

struct RangeCase {
  const char* header;  // nullptr: no header
  RangeKind kind;
  // Offsets of the first and last byte, both included. They are compared for partial results only,
  // so the other rows just carry zeros.
  std::uint64_t first;
  std::uint64_t last;
};

TEST(ParseRange, ReadsHeadersAgainstAThousandByteFile) {
  const RangeCase cases[] = {
      {nullptr, RangeKind::whole, 0, 0},
      {"bytes=0-9", RangeKind::partial, 0, 9},
      {"bytes=400-599", RangeKind::partial, 400, 599},
      {"bytes=990-", RangeKind::partial, 990, 999},
      {"bytes=0-", RangeKind::partial, 0, 999},
      {"bytes=500-5000", RangeKind::partial, 500, 999},  // end past the file is cut to it
      {"bytes=-10", RangeKind::partial, 990, 999},       // suffix
      {"bytes=-5000", RangeKind::partial, 0, 999},       // suffix longer than the file
      {"bytes=999-999", RangeKind::partial, 999, 999},
      {"bytes=1000-", RangeKind::unsatisfiable, 0, 0},  // what WebKit asks at the very end
      {"bytes=2000-3000", RangeKind::unsatisfiable, 0, 0},
      {"bytes=-0", RangeKind::unsatisfiable, 0, 0},
      {"bytes=0-9, 20-29", RangeKind::partial, 0, 9},  // first range only
      {"bytes = 0-9", RangeKind::whole, 0, 0},         // malformed: ignored
      {"items=0-9", RangeKind::whole, 0, 0},
      {"bytes=9-0", RangeKind::whole, 0, 0},
      {"bytes=a-b", RangeKind::whole, 0, 0},
      {"bytes=-", RangeKind::whole, 0, 0},
      {"bytes=18446744073709551616-", RangeKind::whole, 0, 0},  // overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header ? c.header : "(none)");
    // Null has to become nullopt here, since building a string_view from a null pointer is
    // undefined.
    const auto got =
        parse_range(c.header ? std::optional<std::string_view>(c.header) : std::nullopt, 1000);
    EXPECT_EQ(got.kind, c.kind);
    if (c.kind == RangeKind::partial) {
      EXPECT_EQ(got.range.first, c.first);
      EXPECT_EQ(got.range.last, c.last);
    }
  }
}

// Neither the open range from 0 nor a suffix of one byte has anything to select, while a request
// without a header still gets the whole, empty file.
TEST(ParseRange, EmptyFileSatisfiesNoRange) {
  EXPECT_EQ(parse_range("bytes=0-", 0).kind, RangeKind::unsatisfiable);
  EXPECT_EQ(parse_range("bytes=-1", 0).kind, RangeKind::unsatisfiable);
  EXPECT_EQ(parse_range(std::nullopt, 0).kind, RangeKind::whole);
}

}  // namespace
}  // namespace tolmar
