/*
 * Turns what the page sends into checked values, and command outcomes into what goes back.
 * Malformed input comes back as an empty optional or a CommandError, which the transport turns
 * into a refusal. PendingCall holds the single answer a call is due: the first answer uses it up,
 * and a call dropped without one reports an error by itself.
 */
#include "shell/bridge_wire.hpp"

#include <glib.h>

#include "core/main_thread.hpp"
#include "core/owned.hpp"
#include "core/same_secret.hpp"
#include "core/uri_unescape.hpp"

namespace tolmar {

std::string page_json(const Json& value) {
  // Invalid UTF-8 inside a string is replaced; the default handler would throw and the page would
  // lose the whole answer.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string page_error_text(std::string_view text) {
  GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  return valid ? std::string(valid.get()) : std::string();
}

std::optional<std::string> decode_command(std::string_view segment) {
  auto name = uri_unescape(segment);
  // Checked after unescaping, so a%2Fb is refused just like a/b.
  if (!name || name->empty() || name->find('/') != std::string::npos) return std::nullopt;
  return name;
}

std::optional<nlohmann::json> decode_args_header(const char* header) {
  // No header means no arguments, which is valid; a header that does not decode to a JSON object
  // is an error.
  if (header == nullptr) return nlohmann::json::object();
  const auto decoded = uri_unescape(header);
  if (!decoded) return std::nullopt;
  // The parser refuses text that is not UTF-8.
  auto args = nlohmann::json::parse(*decoded, nullptr, false);
  if (!args.is_object()) return std::nullopt;
  return args;
}

std::variant<ScriptCall, CommandError> read_script_message(std::string_view text,
                                                           std::string_view token) {
  const auto message = nlohmann::json::parse(text, nullptr, false);
  // Text that fails to parse gives a discarded value, which is not an object either. The token is
  // checked before the command and arguments, and each failure up to that point gets the same
  // text.
  if (!message.is_object()) return CommandError{"bridge call refused: unknown sender"};
  const auto sent = message.find("token");
  if (sent == message.end() || !sent->is_string() || !same_secret(sent->get<std::string>(), token))
    return CommandError{"bridge call refused: unknown sender"};
  const auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string())
    return CommandError{"bridge call without a command name"};
  // Missing args count as an empty object, but an explicit null is present and is refused below.
  auto args = message.value("args", nlohmann::json::object());
  if (!args.is_object()) return CommandError{"bridge arguments must be an object"};
  return ScriptCall{cmd->get<std::string>(), std::move(args)};
}

WireAnswer wire_answer(CommandOutcome outcome) {
  if (auto* error = std::get_if<CommandError>(&outcome)) {
    const std::string text = page_error_text(error->message);
    return {400, {text.begin(), text.end()}, "text/plain; charset=utf-8"};
  }
  if (auto* value = std::get_if<Json>(&outcome)) {
    const std::string text = page_json(*value);
    return {200, {text.begin(), text.end()}, "application/json"};
  }
  auto& bytes = std::get<Bytes>(outcome);
  return {200, std::move(bytes.data), std::move(bytes.content_type)};
}

GBytesPtr take_bytes(std::vector<std::uint8_t> body) {
  // Moving the vector to the heap lets GBytes point at its buffer without copying; the free
  // function deletes the vector when the last reference goes.
  auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(body));
  auto* data = owned->data();
  const auto size = owned->size();
  GBytesPtr bytes(g_bytes_new_with_free_func(
      data, size,
      [](gpointer held) {
        std::unique_ptr<std::vector<std::uint8_t>>(static_cast<std::vector<std::uint8_t>*>(held));
      },
      owned.get()));
  owned.release();  // GLib frees it with the bytes
  return bytes;
}

PendingCall::PendingCall(Answer answer) : answer_(std::make_unique<Answer>(std::move(answer))) {}

// Runs when the last Reply copy goes. If nothing has answered, the error is posted to the main
// thread, because the last copy may be dropped on a worker thread.
PendingCall::~PendingCall() {
  if (!answer_) return;
  std::shared_ptr<Answer> answer(std::move(answer_));
  post_to_main([answer] { (*answer)(CommandError{"the host dropped this call unanswered"}); });
}

void PendingCall::answer(CommandOutcome outcome) {
  if (!answer_) return;
  // Taken out before it is called, so a second answer, even one made during this call, finds
  // nothing, and the destructor stays silent.
  const auto answer = std::move(answer_);
  run_guarded("answering the page", [&] { (*answer)(std::move(outcome)); });
}

Reply PendingCall::reply_to(std::shared_ptr<PendingCall> call) {
  // Each copy of the Reply shares ownership of the call, so dropping them all unused triggers the
  // destructor's error.
  return [call = std::move(call)](CommandOutcome outcome) { call->answer(std::move(outcome)); };
}

}  // namespace tolmar
