// Comparing a token someone sent with this run's own.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolmar {

// In time that depends on the lengths only, so the answer's timing tells nothing of the secret.
inline bool same_secret(std::string_view sent, std::string_view secret) {
  if (sent.size() != secret.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < sent.size(); ++i)
    diff |= static_cast<unsigned char>(sent[i] ^ secret[i]);
  return diff == 0;
}

}  // namespace tolmar
