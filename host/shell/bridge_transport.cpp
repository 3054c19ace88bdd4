#include "shell/bridge_transport.hpp"

#include <cstring>
#include <random>
#include <sstream>

#include "core/main_thread.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/page_policy.hpp"

namespace tolmar {
namespace {

using json = nlohmann::json;

struct ReplyUnref {
  void operator()(WebKitScriptMessageReply* r) const { webkit_script_message_reply_unref(r); }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

// The answer travels as JSON text that the page parses: a structured reply value crosses to the
// web process through an unordered map and would lose the order of its keys.
void answer_json(WebKitScriptMessageReply* reply, JSCContext* context, const Json& value) {
  const std::string text = value.dump();
  GObjectPtr<JSCValue> js(jsc_value_new_string(context, text.c_str()));
  webkit_script_message_reply_return_value(reply, js.get());
}

void finish_ipc(WebKitURISchemeRequest* request, int status, std::vector<std::uint8_t> body,
                const std::string& mime) {
  const gsize size = body.size();
  auto* data = static_cast<std::uint8_t*>(g_malloc(size == 0 ? 1 : size));
  if (size != 0) std::memcpy(data, body.data(), size);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(data, size, g_free));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", mime.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin",
                              std::string(kAppOrigin).c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Methods", "POST, OPTIONS");
  soup_message_headers_append(headers, "Access-Control-Allow-Headers", "Content-Type, X-Ipc-Args");
  soup_message_headers_append(headers, "Access-Control-Expose-Headers", "X-Ipc-Error");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void finish_ipc_text(WebKitURISchemeRequest* request, int status, const std::string& text,
                     const std::string& mime = "text/plain; charset=utf-8") {
  finish_ipc(request, status, std::vector<std::uint8_t>(text.begin(), text.end()), mime);
}

std::vector<std::uint8_t> read_stream(GInputStream* stream) {
  std::vector<std::uint8_t> out;
  if (stream == nullptr) return out;
  std::uint8_t buffer[65536];
  for (;;) {
    const gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

}  // namespace

std::string make_bridge_token() {
  std::random_device device;
  std::ostringstream token;
  for (int i = 0; i < 4; ++i) token << std::hex << device() << device();
  return token.str();
}

BridgeTransport::BridgeTransport(Dispatcher& dispatcher, std::string token)
    : dispatcher_(dispatcher), token_(std::move(token)) {}

BridgeTransport::~BridgeTransport() { *alive_ = false; }

std::string BridgeTransport::token_script() const {
  return "Object.defineProperty(window, '__TOLMAR_BRIDGE_TOKEN__', {value: " + json(token_).dump() +
         ", writable: false, enumerable: false, configurable: false});";
}

void BridgeTransport::attach(WebKitWebContext* context, WebKitUserContentManager* content) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "ipc", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::ipc",
                   G_CALLBACK(&BridgeTransport::on_message), this);
  webkit_web_context_register_uri_scheme(context, "ipc", &BridgeTransport::on_ipc_request, this,
                                         nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");
  webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
}

gboolean BridgeTransport::on_message(WebKitUserContentManager*, JSCValue* value,
                                     WebKitScriptMessageReply* reply, gpointer self) {
  static_cast<BridgeTransport*>(self)->handle_message(value, reply);
  return TRUE;
}

void BridgeTransport::handle_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  GCharPtr text(jsc_value_to_json(value, 0));
  json message = json::parse(text ? text.get() : "null", nullptr, false);
  // Messages come from every frame that can see the handler; only the top frame of our own
  // page knows the token.
  if (!message.is_object() || !message.contains("token") || message["token"] != token_) {
    webkit_script_message_reply_return_error_message(reply, "bridge call refused: unknown sender");
    return;
  }
  if (!message.contains("cmd") || !message["cmd"].is_string()) {
    webkit_script_message_reply_return_error_message(reply, "bridge call without a command name");
    return;
  }
  json args = message.value("args", json::object());
  if (!args.is_object()) {
    webkit_script_message_reply_return_error_message(reply, "bridge arguments must be an object");
    return;
  }
  webkit_script_message_reply_ref(reply);
  ReplyPtr held(reply);
  GObjectPtr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))));
  auto shared = std::make_shared<std::pair<ReplyPtr, GObjectPtr<JSCContext>>>(std::move(held),
                                                                              std::move(context));
  dispatcher_.dispatch(
      message["cmd"].get<std::string>(), args, std::nullopt, [shared](CommandOutcome outcome) {
        WebKitScriptMessageReply* r = shared->first.get();
        if (auto* error = std::get_if<CommandError>(&outcome)) {
          webkit_script_message_reply_return_error_message(r, error->message.c_str());
        } else if (auto* value = std::get_if<Json>(&outcome)) {
          answer_json(r, shared->second.get(), *value);
        } else {
          const auto& bytes = std::get<Bytes>(outcome).data;
          answer_json(r, shared->second.get(), Json(bytes));
        }
      });
}

void BridgeTransport::on_ipc_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<BridgeTransport*>(self)->handle_ipc(request);
}

void BridgeTransport::handle_ipc(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  // The handler runs even when CORS would later hide the answer, so the origin is checked here.
  if (origin == nullptr || std::string_view(origin) != kAppOrigin) {
    finish_ipc_text(request, 403, "bridge call refused: wrong origin");
    return;
  }
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method != nullptr && std::strcmp(method, "OPTIONS") == 0) {
    finish_ipc_text(request, 204, "");
    return;
  }
  const char* raw_args = headers ? soup_message_headers_get_one(headers, "X-Ipc-Args") : nullptr;
  json args = json::parse(raw_args ? raw_args : "{}", nullptr, false);
  if (!args.is_object()) {
    finish_ipc_text(request, 400, "bridge arguments must be an object");
    return;
  }
  const char* token = headers ? soup_message_headers_get_one(headers, "X-Ipc-Token") : nullptr;
  if (token == nullptr || token != token_) {
    finish_ipc_text(request, 403, "bridge call refused: unknown sender");
    return;
  }
  std::string cmd = webkit_uri_scheme_request_get_path(request);
  if (!cmd.empty() && cmd.front() == '/') cmd.erase(0, 1);
  GObjectPtr<GInputStream> body_stream(webkit_uri_scheme_request_get_http_body(request));
  std::optional<Bytes> body;
  if (body_stream) body = Bytes{read_stream(body_stream.get())};

  GObjectPtr<WebKitURISchemeRequest> held(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
  auto shared = std::make_shared<GObjectPtr<WebKitURISchemeRequest>>(std::move(held));
  dispatcher_.dispatch(cmd, args, std::move(body), [shared](CommandOutcome outcome) {
    WebKitURISchemeRequest* r = shared->get();
    if (auto* error = std::get_if<CommandError>(&outcome)) {
      finish_ipc_text(r, 400, error->message);
    } else if (auto* value = std::get_if<Json>(&outcome)) {
      finish_ipc_text(r, 200, value->dump(), "application/json");
    } else {
      auto& bytes = std::get<Bytes>(outcome);
      finish_ipc(r, 200, std::move(bytes.data), bytes.content_type);
    }
  });
}

void BridgeTransport::emit(const std::string& name, const Json& payload) {
  std::weak_ptr<bool> alive = alive_;
  post_to_main([this, alive, name, payload] {
    if (alive.expired() || !*alive.lock()) return;
    pending_.emplace_back(name, payload);
    if (flush_scheduled_) return;
    flush_scheduled_ = true;
    post_to_main([this, alive] {
      if (!alive.expired() && *alive.lock()) flush_events();
    });
  });
}

void BridgeTransport::flush_events() {
  flush_scheduled_ = false;
  if (view_ == nullptr || pending_.empty()) return;
  Json batch = Json::array();
  for (auto& [name, payload] : pending_) batch.push_back({{"event", name}, {"payload", payload}});
  pending_.clear();
  const std::string script =
      "window.__TOLMAR_EVENTS__ && window.__TOLMAR_EVENTS__.dispatch(" + batch.dump() + ");";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

}  // namespace tolmar
