/*
 * Moves calls from the page to the dispatcher by two routes and host events back by a third.
 * attach hooks up both call routes; each checks the bridge token before dispatching and hands the
 * dispatcher a Reply backed by a PendingCall, so the answer may come after the WebKit handler has
 * returned. Events queue in pending_ on the main loop, and flush_events evaluates them in the view
 * as one script. alive_ tells callbacks already posted that the transport has gone.
 */
#include "shell/bridge_transport.hpp"

#include <cstring>
#include <random>
#include <sstream>

#include "core/main_thread.hpp"
#include "core/owned.hpp"
#include "core/same_secret.hpp"
#include "shell/bridge_wire.hpp"
#include "shell/page_policy.hpp"

namespace tolmar {
namespace {

using json = nlohmann::json;

using ReplyPtr = Owned<WebKitScriptMessageReply, webkit_script_message_reply_unref>;

// The answer travels as JSON text that the page parses: a structured reply value crosses to the
// web process through an unordered map and would lose the order of its keys.
void answer_message(WebKitScriptMessageReply* reply, JSCContext* context, CommandOutcome outcome) {
  if (auto* error = std::get_if<CommandError>(&outcome)) {
    webkit_script_message_reply_return_error_message(reply,
                                                     page_error_text(error->message).c_str());
    return;
  }
  // Errors have returned above, so the outcome is Json or Bytes here. Bytes become a JSON array of
  // numbers: the two bytes 1 and 255 arrive as [1,255].
  const std::string text =
      page_json(std::holds_alternative<Json>(outcome) ? std::get<Json>(outcome)
                                                      : Json(std::get<Bytes>(outcome).data));
  GObjectPtr<JSCValue> js(jsc_value_new_string(context, text.c_str()));
  webkit_script_message_reply_return_value(reply, js.get());
}

void finish_ipc(WebKitURISchemeRequest* request, WireAnswer answer) {
  // Taken before the move below empties the body.
  const auto size = static_cast<gint64>(answer.body.size());
  const GBytesPtr bytes = take_bytes(std::move(answer.body));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), answer.status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), answer.mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.mime.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin",
                              std::string(kAppOrigin).c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Methods", "POST, OPTIONS");
  soup_message_headers_append(headers, "Access-Control-Allow-Headers",
                              "Content-Type, X-Ipc-Args, X-Ipc-Token");
  // The response takes ownership of the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Refusals go through finish_ipc too, so they carry the CORS headers and the page can read their
// status and text.
void refuse_ipc(WebKitURISchemeRequest* request, unsigned status, std::string_view text) {
  finish_ipc(request, {status, {text.begin(), text.end()}, "text/plain; charset=utf-8"});
}

}  // namespace

std::string make_bridge_token() {
  std::random_device device;
  std::ostringstream token;
  // Eight draws written in hex without padding, so the length varies with leading zeros.
  for (int i = 0; i < 4; ++i) token << std::hex << device() << device();
  return token.str();
}

BridgeTransport::BridgeTransport(Dispatcher& dispatcher, std::string token)
    : dispatcher_(dispatcher), token_(std::move(token)) {}

// The flag goes down first, so events still posted to the main loop do nothing. Dropping the view
// then removes the weak pointer, which would otherwise write into this object's freed memory when
// the view is destroyed.
BridgeTransport::~BridgeTransport() {
  *alive_ = false;
  set_view(nullptr);
}

void BridgeTransport::set_view(WebKitWebView* view) {
  // The weak pointer is registered on the address of view_, so it has to come off the old view
  // before the member changes; otherwise the old view's end would clear the new pointer.
  if (view_ != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  view_ = view;
  if (view_ != nullptr)
    g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
}

std::string BridgeTransport::token_script() const {
  // dump() quotes and escapes the token as a string literal. The property can be neither rewritten
  // nor redefined by scripts that run later.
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
  // Decides who reports a failure. Before the PendingCall exists, fail answers WebKit directly;
  // afterwards it goes through the call, which ignores a second answer, so a throw after the
  // command has replied cannot answer twice.
  std::shared_ptr<PendingCall> call;  // once set, the call answers
  auto fail = [&](const char* text) {
    if (call)
      call->answer(CommandError{text});
    else
      webkit_script_message_reply_return_error_message(reply, page_error_text(text).c_str());
  };
  try {
    // The answer may come after this handler returns, so it keeps its own references to the reply
    // and to the script context.
    webkit_script_message_reply_ref(reply);
    auto held = std::make_shared<ReplyPtr>(reply);
    auto context = std::make_shared<GObjectPtr<JSCContext>>(add_ref(jsc_value_get_context(value)));
    call = std::make_shared<PendingCall>([held, context](CommandOutcome outcome) {
      answer_message(held->get(), context->get(), std::move(outcome));
    });
    static_cast<BridgeTransport*>(self)->handle_message(value, PendingCall::reply_to(call));
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("the host failed to take this call");
  }
  // TRUE tells WebKit that the reply is taken care of, now or later; failures have been answered
  // by then as well.
  return TRUE;
}

void BridgeTransport::handle_message(JSCValue* value, Reply reply) {
  // A value with no JSON form, such as undefined, gives null here. The text "null" then parses to
  // something that is not an object, and read_script_message refuses it.
  const GCharPtr text(jsc_value_to_json(value, 0));
  auto call = read_script_message(text ? text.get() : "null", token_);
  if (auto* refused = std::get_if<CommandError>(&call)) return reply(std::move(*refused));
  auto& [cmd, args] = std::get<ScriptCall>(call);
  dispatcher_.dispatch(cmd, args, std::nullopt, std::move(reply));
}

void BridgeTransport::on_ipc_request(WebKitURISchemeRequest* request, gpointer self) {
  std::shared_ptr<PendingCall> call;  // once set, the call answers
  auto fail = [&](const char* text) {
    if (call)
      call->answer(CommandError{text});
    else
      refuse_ipc(request, 500, page_error_text(text));
  };
  try {
    static_cast<BridgeTransport*>(self)->handle_ipc(request, call);
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("the host failed to take this call");
  }
}

// Fills in call only once every check has passed. Until then refusals finish the request directly;
// from then on on_ipc_request must report failures through call.
void BridgeTransport::handle_ipc(WebKitURISchemeRequest* request,
                                 std::shared_ptr<PendingCall>& call) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  // The handler runs even when CORS would later hide the answer, so the origin is checked here.
  if (origin == nullptr || std::string_view(origin) != kAppOrigin)
    return refuse_ipc(request, 403, "bridge call refused: wrong origin");
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A preflight does not carry the token, so it is answered before the token check, with 204 and
  // the CORS headers.
  if (method != nullptr && std::strcmp(method, "OPTIONS") == 0) return refuse_ipc(request, 204, "");
  const auto args =
      decode_args_header(headers ? soup_message_headers_get_one(headers, "X-Ipc-Args") : nullptr);
  if (!args) return refuse_ipc(request, 400, kBadArgsText);
  const char* token = headers ? soup_message_headers_get_one(headers, "X-Ipc-Token") : nullptr;
  if (token == nullptr || !same_secret(token, token_))
    return refuse_ipc(request, 403, "bridge call refused: unknown sender");
  std::string cmd = webkit_uri_scheme_request_get_path(request);
  // The path "/name" becomes the command "name".
  if (!cmd.empty() && cmd.front() == '/') cmd.erase(0, 1);

  // Keeps the request alive until the answer, which may come after this handler returns.
  auto held = std::make_shared<GObjectPtr<WebKitURISchemeRequest>>(add_ref(request));
  call = std::make_shared<PendingCall>(
      [held](CommandOutcome outcome) { finish_ipc(held->get(), wire_answer(std::move(outcome))); });
  // The body is never read here: WebKit's reader of it (webkit_uri_scheme_request_get_http_body)
  // crashes the process on a Blob or File body, which any script in the page can send. Bytes go
  // up through the upload address instead.
  dispatcher_.dispatch(cmd, *args, std::nullopt, PendingCall::reply_to(call));
}

// Posts twice. The first post brings the event to the main thread, where pending_ and
// flush_scheduled_ are used without a lock. The second delays the flush, so events that arrive
// before it share one script: of three, the first schedules the flush, the other two only append,
// and the page gets an array of three.
void BridgeTransport::emit(const std::string& name, const Json& payload) {
  std::weak_ptr<bool> alive = alive_;
  post_to_main([this, alive, name, payload] {
    // Must come before any member is touched, since the transport may have been destroyed after
    // the event was posted.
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
  // Cleared before the early return, or no later event could schedule a flush. Without a view the
  // events stay queued, and the next flush that finds one sends them.
  flush_scheduled_ = false;
  if (view_ == nullptr || pending_.empty()) return;
  Json batch = Json::array();
  for (auto& [name, payload] : pending_) batch.push_back({{"event", name}, {"payload", payload}});
  pending_.clear();
  // The leading test makes the script do nothing on a page that has not defined its event
  // dispatcher; that batch is then lost, as pending_ is already empty.
  const std::string script =
      "window.__TOLMAR_EVENTS__ && window.__TOLMAR_EVENTS__.dispatch(" + page_json(batch) + ");";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

}  // namespace tolmar
