/*
 * Fetches one URL into memory with libcurl, stopping early on cancellation or an oversized body.
 * http_get sets up one handle and one Transfer, whose address libcurl passes back to on_body and
 * on_progress while curl_easy_perform runs. A callback can only abort, so the reason stays in the
 * Transfer or the cancel flag, and http_get turns it into an exception afterwards. With
 * check_redirect set, the same handle and Transfer serve one request per hop.
 */
#include "services/http_get.hpp"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

#include "core/owned.hpp"

namespace tolmar {
namespace {

constexpr long kMaxRedirects = 5;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Lives for the whole call: `started` stays set across hops, so on_start runs at most once, while
// `length_checked` is reset for each hop.
struct Transfer {
  CURL* curl = nullptr;
  const HttpGetOptions* options = nullptr;
  HttpResponse response;
  bool started = false;
  bool length_checked = false;
  bool too_large = false;

  bool cancelled() const { return options->cancel != nullptr && options->cancel->load(); }
};

// Called about once a second even when nothing arrives, so a stalled transfer can be stopped.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled() ? 1 : 0;
}

// libcurl takes a result other than the byte count it passed as a write error, which is how
// returning 0 stops the transfer.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.cancelled()) return 0;  // aborts the transfer
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  const bool success = status >= 200 && status < 300;  // an error page is no progress
  if (!t.length_checked && success) {
    // A length announced beyond the limit fails before a byte of it is kept.
    t.length_checked = true;
    // Stays -1 when no length was announced; the running count below then enforces the limit
    // alone.
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0 && static_cast<std::uint64_t>(length) > t.options->max_body) {
      t.too_large = true;
      return 0;
    }
  }
  if (!t.started && success) {
    t.started = true;
    if (t.options->on_start) {
      curl_off_t length = -1;
      curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      t.options->on_start(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
    }
  }
  // Applies to error pages too. With max_body 1000 and 900 bytes held, a piece of 100 is kept and
  // one of 101 aborts.
  if (t.response.body.size() + n > t.options->max_body) {
    t.too_large = true;
    return 0;  // aborts the transfer
  }
  t.response.body.insert(t.response.body.end(), data, data + n);
  if (success && t.options->on_chunk) t.options->on_chunk(n);
  return n;
}

}  // namespace

HttpResponse http_get(const std::string& url, const HttpGetOptions& options) {
  static CurlGlobal global;
  Owned<CURL, curl_easy_cleanup> curl(curl_easy_init());
  if (!curl) throw std::runtime_error("cannot start an HTTP request");

  Transfer t;
  t.curl = curl.get();
  t.options = &options;
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // If libcurl followed by itself, the next address would be requested before check_redirect saw
  // it; the loop below follows and counts instead.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.check_redirect ? 0L : 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s);
  // A stalled server fails after a minute without data instead of hanging the update.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (options.cancel != nullptr) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  }
  if (!options.user_agent.empty())
    curl_easy_setopt(c, CURLOPT_USERAGENT, options.user_agent.c_str());

  std::string current = url;
  for (long hops = 0;; ++hops) {
    const CURLcode rc = curl_easy_perform(c);
    // Checked before rc: an abort also makes rc an error, whose text would hide the real reason.
    if (t.cancelled()) throw std::runtime_error(current + ": cancelled");
    if (t.too_large)
      throw AnswerTooLarge(current + ": answer larger than " + std::to_string(options.max_body) +
                           " bytes");
    if (rc != CURLE_OK)
      throw std::runtime_error(current + ": " + (error[0] ? error : curl_easy_strerror(rc)));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
    char* next = nullptr;
    // A 3xx without a next address, such as 304, is returned as the answer.
    if (!options.check_redirect || t.response.status < 300 || t.response.status > 399 ||
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr)
      break;
    // `hops` counts redirects already followed: five pass, and a sixth, met at hops 5, throws.
    if (hops == kMaxRedirects)
      throw std::runtime_error(url + ": more than " + std::to_string(kMaxRedirects) + " redirects");
    const std::string target = next;
    options.check_redirect(target);
    current = target;
    t.response.body.clear();
    t.length_checked = false;
    curl_easy_setopt(c, CURLOPT_URL, current.c_str());
  }
  // An empty body never reaches on_body, so a successful answer without one is announced here.
  if (!t.started && options.on_start && t.response.status >= 200 && t.response.status < 300)
    options.on_start(0);
  return std::move(t.response);
}

}  // namespace tolmar
