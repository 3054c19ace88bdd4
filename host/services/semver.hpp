// Semantic versions (MAJOR.MINOR.PATCH[-pre][+build]) and their precedence.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

namespace tolmar {

struct SemVer {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;  // dot-separated pre-release identifiers

  // A leading "v" is accepted; build metadata is ignored, as precedence ignores it.
  static std::optional<SemVer> parse(std::string_view text);
  std::string to_string() const;
};

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
inline bool operator==(const SemVer& a, const SemVer& b) { return (a <=> b) == 0; }

}  // namespace tolmar
