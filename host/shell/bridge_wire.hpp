// The forms the page and the host share on both byte doors (ipc:// and the upload address) and
// in JSON answers: how arguments travel in a header and how answers are made safe to send.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/command_outcome.hpp"
#include "core/owned.hpp"

namespace tolmar {

// JSON text of an answer or event for the page. Text from outside (a content database from the
// network, a file name in another encoding) need not be UTF-8: each invalid byte becomes U+FFFD
// instead of failing the answer.
std::string page_json(const Json& value);

// An error text for the page, made valid UTF-8 the same way.
std::string page_error_text(std::string_view text);

// The `X-Ipc-Args` header: the arguments' JSON, UTF-8, percent-encoded (header values carry only
// Latin-1, and a path may hold any letter). No header means no arguments; anything but one
// encoded JSON object is nothing.
std::optional<nlohmann::json> decode_args_header(const char* header);
inline constexpr std::string_view kBadArgsText =
    "bridge arguments must be one JSON object, percent-encoded";

// A command name from the percent-encoded last segment of an address ("plugin%3Afs%7Cread_file").
std::optional<std::string> decode_command(std::string_view segment);

// A call through the script message handler, as JSON text: `{token, cmd, args?}`. Messages come
// from every frame that can see the handler; only the top frame of our own page knows the token,
// so a message without this run's token is refused. The command and its arguments, or the
// refusal's text.
struct ScriptCall {
  std::string cmd;
  nlohmann::json args;
};
std::variant<ScriptCall, CommandError> read_script_message(std::string_view text,
                                                           std::string_view token);

// A byte call's answer: 200 with the bytes (or the JSON text), 400 with the error text.
struct WireAnswer {
  unsigned status = 200;
  std::vector<std::uint8_t> body;
  std::string mime;
};
WireAnswer wire_answer(CommandOutcome outcome);

// The bytes handed to GLib as they are, without a copy: a file read can be tens of MiB, and each
// copy of that much fresh memory costs as much as reading it.
GBytesPtr take_bytes(std::vector<std::uint8_t> body);

// One call from the page awaiting its answer. `answer` runs at most once, on the main thread. A
// call dropped unanswered (a task that failed or never ran) is answered with an error from the
// main loop, so the page never waits for ever and nothing is released off the main thread.
class PendingCall {
 public:
  using Answer = std::function<void(CommandOutcome)>;
  explicit PendingCall(Answer answer);
  ~PendingCall();
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  void answer(CommandOutcome outcome);
  bool answered() const { return !answer_; }

  // The dispatcher's reply for this call.
  static Reply reply_to(std::shared_ptr<PendingCall> call);

 private:
  std::unique_ptr<Answer> answer_;
};

}  // namespace tolmar
