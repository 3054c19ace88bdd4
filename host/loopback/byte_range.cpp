/*
 * Turns a Range header into one inclusive byte range that fits the file. parse_range() keeps what
 * precedes the first comma and converts each side of the dash with number(). Text it cannot parse
 * yields the default RangeRequest, the whole file; a well-formed range that holds no byte of the
 * file is unsatisfiable.
 */
#include "loopback/byte_range.hpp"

#include <charconv>

namespace tolmar {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// from_chars skips no spaces and takes no plus sign, so "+5", "5x" and a value beyond 64 bits all
// give nothing.
std::optional<std::uint64_t> number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

RangeRequest parse_range(std::optional<std::string_view> header, std::uint64_t size) {
  if (!header) return {};
  std::string_view range_text = trim(*header);
  constexpr std::string_view unit = "bytes=";
  if (range_text.substr(0, unit.size()) != unit) return {};
  range_text.remove_prefix(unit.size());
  range_text = trim(range_text.substr(0, range_text.find(',')));

  const auto dash = range_text.find('-');
  if (dash == std::string_view::npos) return {};
  const auto first_text = trim(range_text.substr(0, dash));
  const auto last_text = trim(range_text.substr(dash + 1));

  if (first_text.empty()) {  // suffix: the last N bytes
    const auto suffix = number(last_text);
    if (!suffix) return {};
    if (*suffix == 0 || size == 0) return {RangeKind::unsatisfiable, {}};
    // A suffix longer than the file is cut to it: at size 1000, "bytes=-200" gives 800-999 and
    // "bytes=-5000" gives 0-999.
    const std::uint64_t count = *suffix < size ? *suffix : size;
    return {RangeKind::partial, {size - count, size - 1}};
  }

  const auto first = number(first_text);
  if (!first) return {};
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!last_text.empty()) {
    const auto asked = number(last_text);
    if (!asked || *asked < *first) return {};
    // At size 1000, "bytes=900-5000" becomes 900-999.
    if (*asked < last) last = *asked;
  }
  if (*first >= size) return {RangeKind::unsatisfiable, {}};
  return {RangeKind::partial, {*first, last}};
}

}  // namespace tolmar
