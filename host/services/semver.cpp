/*
 * Parses version text into a SemVer, writes it back and ranks two of them. parse() drops a leading
 * v and the build part, splits the core from the pre-release and answers nullopt once a piece does
 * not fit. The ordering looks at the parsed fields alone, so texts that differ only in the dropped
 * parts compare equal.
 */
#include "services/semver.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

namespace tolmar {
namespace {

bool all_digits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<unsigned long long> number(std::string_view s) {
  // A leading zero is refused: "0" passes, "01" does not.
  if (!all_digits(s) || (s.size() > 1 && s.front() == '0')) return std::nullopt;
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Only digits get here, so this fails just for a value too large for unsigned long long.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Goes one step past the end to push the last part. Empty parts are kept: "1..2" gives "1", ""
  // and "2", and number() refuses the empty one.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  if (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
  // Cut before the dash is looked for: in "1.0.0+a-b" the dash belongs to the build part.
  if (auto plus = text.find('+'); plus != std::string_view::npos) text = text.substr(0, plus);
  std::string_view core = text, pre;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    core = text.substr(0, dash);
    pre = text.substr(dash + 1);
    if (pre.empty()) return std::nullopt;
  }
  const auto numbers = split(core, '.');
  if (numbers.size() != 3) return std::nullopt;
  SemVer v;
  auto major = number(numbers[0]), minor = number(numbers[1]), patch = number(numbers[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  if (!pre.empty()) {
    for (auto id : split(pre, '.')) {
      if (id.empty() || !std::all_of(id.begin(), id.end(),
                                     [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
        return std::nullopt;
      v.pre.emplace_back(id);
    }
  }
  return v;
}

std::string SemVer::to_string() const {
  std::string s = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < pre.size(); ++i) s += (i == 0 ? "-" : ".") + pre[i];
  return s;
}

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
  if (auto c = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); c != 0)
    return c;
  // A release ranks above its pre-releases.
  if (a.pre.empty() || b.pre.empty()) return a.pre.empty() <=> b.pre.empty();
  for (std::size_t i = 0; i < std::min(a.pre.size(), b.pre.size()); ++i) {
    const bool an = all_digits(a.pre[i]), bn = all_digits(b.pre[i]);
    std::strong_ordering c = std::strong_ordering::equal;
    if (an && bn) {
      // Digits are ranked without conversion, so no length overflows: "9" is below "10" by length,
      // "10" below "11" by text.
      c = a.pre[i].size() <=> b.pre[i].size();
      if (c == 0) c = a.pre[i] <=> b.pre[i];
    } else if (an != bn) {
      c = an ? std::strong_ordering::less : std::strong_ordering::greater;
    } else {
      c = a.pre[i] <=> b.pre[i];
    }
    if (c != 0) return c;
  }
  // All shared identifiers are equal, so the shorter list ranks lower: 1.0.0-alpha comes before
  // 1.0.0-alpha.1.
  return a.pre.size() <=> b.pre.size();
}

}  // namespace tolmar
