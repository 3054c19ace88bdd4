#include "shell/upload_route.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/owned.hpp"
#include "core/same_secret.hpp"
#include "shell/bridge_wire.hpp"
#include "shell/page_policy.hpp"

namespace tolmar {
namespace {

constexpr std::string_view kPrefix = "/upload";
// The most one upload may carry: the body is held in memory whole before the call runs.
constexpr goffset kMaxBodyBytes = goffset{512} * 1024 * 1024;

const char* request_header(SoupServerMessage* msg, const char* name) {
  return soup_message_headers_get_one(soup_server_message_get_request_headers(msg), name);
}

bool from_the_page(SoupServerMessage* msg) {
  const char* origin = request_header(msg, "Origin");
  return origin != nullptr && std::string_view(origin) == kAppOrigin;
}

void answer(SoupServerMessage* msg, unsigned status, const std::string& mime,
            std::vector<std::uint8_t> body) {
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  if (from_the_page(msg)) {
    soup_message_headers_replace(headers, "Access-Control-Allow-Origin",
                                 std::string(kAppOrigin).c_str());
    soup_message_headers_replace(headers, "Vary", "Origin");
  }
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_server_message_set_status(msg, status, nullptr);
  soup_message_headers_set_content_type(headers, mime.c_str(), nullptr);
  // libsoup refuses an empty piece (a critical warning); an empty answer simply has none.
  if (!body.empty())
    soup_message_body_append_bytes(soup_server_message_get_response_body(msg),
                                   take_bytes(std::move(body)).get());
}

void refuse(SoupServerMessage* msg, unsigned status, std::string_view text) {
  answer(msg, status, "text/plain; charset=utf-8", {text.begin(), text.end()});
}

// The body of an admitted upload, gathered as it arrives straight into one buffer of its announced
// length: libsoup's own list of small chunks would be a second copy of it, and walking that list
// chunk by chunk costs a pass over the whole list for each chunk.
constexpr const char* kBodyKey = "tolmar-upload-body";
using BodyBuffer = std::vector<std::uint8_t>;

void gather_body(SoupServerMessage* msg, goffset length) {
  soup_message_body_set_accumulate(soup_server_message_get_request_body(msg), FALSE);
  auto buffer = std::make_unique<BodyBuffer>();
  buffer->reserve(static_cast<std::size_t>(std::max<goffset>(length, 0)));
  g_object_set_data_full(G_OBJECT(msg), kBodyKey, buffer.release(), [](gpointer held) {
    std::unique_ptr<BodyBuffer>(static_cast<BodyBuffer*>(held));
  });
  g_signal_connect(
      msg, "got-chunk", G_CALLBACK(+[](SoupServerMessage* m, GBytes* chunk, gpointer) {
        auto* body = static_cast<BodyBuffer*>(g_object_get_data(G_OBJECT(m), kBodyKey));
        if (body == nullptr) return;
        gsize size = 0;
        const auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk, &size));
        if (data != nullptr) body->insert(body->end(), data, data + size);
      }),
      nullptr);
}

// The gathered body, taken from the message.
Bytes take_body(SoupServerMessage* msg) {
  Bytes body;
  std::unique_ptr<BodyBuffer> held(
      static_cast<BodyBuffer*>(g_object_steal_data(G_OBJECT(msg), kBodyKey)));
  if (held) body.data = std::move(*held);
  return body;
}

// The message while its answer is awaited: paused once its handler has returned unanswered,
// resumed by the answer. A client gone meanwhile is not answered.
struct Exchange {
  explicit Exchange(SoupServerMessage* m) : msg(add_ref(m)) {
    finished_handler = g_signal_connect(
        msg.get(), "finished",
        G_CALLBACK(+[](gpointer, gpointer self) { static_cast<Exchange*>(self)->finished = true; }),
        this);
  }
  ~Exchange() { g_signal_handler_disconnect(msg.get(), finished_handler); }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  GObjectPtr<SoupServerMessage> msg;
  gulong finished_handler = 0;
  bool paused = false;
  bool finished = false;
};

}  // namespace

UploadRoute::UploadRoute(Dispatcher& dispatcher, std::string token, LoopbackServer& server)
    : dispatcher_(dispatcher), token_(std::move(token)), server_(server) {
  server_.add_route(
      std::string(kPrefix), [this](SoupServerMessage* msg, const char*) { check(msg); },
      [this](SoupServerMessage* msg, const char* path) { receive(msg, path); });
}

UploadRoute::~UploadRoute() { server_.remove_route(std::string(kPrefix)); }

std::string UploadRoute::base_url() const { return server_.origin() + std::string(kPrefix) + "/"; }

void UploadRoute::check(SoupServerMessage* msg) const {
  const char* method = soup_server_message_get_method(msg);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  if (!from_the_page(msg)) return refuse(msg, SOUP_STATUS_FORBIDDEN, "refused: wrong origin");
  if (std::strcmp(method, SOUP_METHOD_OPTIONS) == 0) {
    // The preflight of the page's POST: its custom headers make every upload ask first.
    soup_message_headers_replace(headers, "Access-Control-Allow-Methods", "POST");
    soup_message_headers_replace(headers, "Access-Control-Allow-Headers",
                                 "Content-Type, X-Ipc-Args, X-Ipc-Token");
    soup_message_headers_replace(headers, "Access-Control-Max-Age", "600");
    return answer(msg, SOUP_STATUS_NO_CONTENT, "text/plain", {});
  }
  if (std::strcmp(method, SOUP_METHOD_POST) != 0) {
    soup_message_headers_replace(headers, "Allow", "POST, OPTIONS");
    return refuse(msg, SOUP_STATUS_METHOD_NOT_ALLOWED, "refused: uploads are POST requests");
  }
  const char* token = request_header(msg, "X-Ipc-Token");
  if (token == nullptr || !same_secret(token, token_))
    return refuse(msg, SOUP_STATUS_FORBIDDEN, "bridge call refused: unknown sender");
  // The length is known before the body is read: a body too large to hold is refused unread.
  SoupMessageHeaders* request = soup_server_message_get_request_headers(msg);
  if (const auto encoding = soup_message_headers_get_encoding(request);
      encoding == SOUP_ENCODING_CHUNKED || encoding == SOUP_ENCODING_EOF)
    return refuse(msg, SOUP_STATUS_LENGTH_REQUIRED,
                  "refused: an upload must give its length (Content-Length)");
  if (const goffset length = soup_message_headers_get_content_length(request);
      length > kMaxBodyBytes)
    return refuse(msg, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE,
                  "refused: a body of " + std::to_string(length) + " bytes is larger than the " +
                      std::to_string(kMaxBodyBytes) + " an upload may carry");
  // Admitted: the body is read next, then receive() runs.
  gather_body(msg, soup_message_headers_get_content_length(request));
}

void UploadRoute::receive(SoupServerMessage* msg, const char* path) {
  if (soup_server_message_get_status(msg) != 0) return;  // answered by check()
  std::string_view rest(path != nullptr ? path : "");
  const auto cmd = rest.starts_with(std::string(kPrefix) + "/")
                       ? decode_command(rest.substr(kPrefix.size() + 1))
                       : std::nullopt;
  if (!cmd) return refuse(msg, SOUP_STATUS_NOT_FOUND, "no command named in the address");
  const auto args = decode_args_header(request_header(msg, "X-Ipc-Args"));
  if (!args) return refuse(msg, SOUP_STATUS_BAD_REQUEST, kBadArgsText);

  Bytes body = take_body(msg);

  auto exchange = std::make_shared<Exchange>(msg);
  auto call = std::make_shared<PendingCall>([exchange](CommandOutcome outcome) {
    if (exchange->finished) return;
    WireAnswer wire = wire_answer(std::move(outcome));
    answer(exchange->msg.get(), wire.status, wire.mime, std::move(wire.body));
    if (exchange->paused) soup_server_message_unpause(exchange->msg.get());
  });
  try {
    dispatcher_.dispatch(*cmd, *args, std::move(body), PendingCall::reply_to(call));
  } catch (const std::exception& e) {
    call->answer(CommandError{e.what()});
  }
  if (!call->answered()) {
    exchange->paused = true;
    soup_server_message_pause(msg);
  }
}

}  // namespace tolmar
