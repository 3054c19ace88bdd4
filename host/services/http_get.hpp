// Plain HTTP(S) GET through libcurl, for the update channel.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolmar {

struct HttpResponse {
  long status = 0;
  std::vector<std::uint8_t> body;
};

struct HttpGetOptions {
  std::string user_agent;
  std::size_t max_body = 1 << 20;  // larger answers fail rather than fill memory
  long connect_timeout_s = 15;
  // Called once before the first body byte with the announced length, if any.
  std::function<void(std::optional<std::uint64_t> content_length)> on_start;
  std::function<void(std::size_t chunk_length)> on_chunk;
  // When set and true, the request stops within about a second, even while nothing arrives.
  const std::atomic<bool>* cancel = nullptr;
  // When set, redirects are followed one at a time, each next address passed to it first; it
  // throws to refuse one.
  std::function<void(const std::string& next_url)> check_redirect;
};

// An answer longer than `max_body`, announced or received; nothing more of it is read.
struct AnswerTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Only http:// and https:// (redirects included, at most 5). Throws with curl's error text when
// no HTTP answer arrives, "cancelled" when `options.cancel` stopped it, AnswerTooLarge; any status
// is returned, the caller decides.
HttpResponse http_get(const std::string& url, const HttpGetOptions& options);

}  // namespace tolmar
