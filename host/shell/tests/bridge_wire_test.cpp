/*
 * Checks the forms that calls and answers take between page and host by feeding literal inputs to
 * the bridge functions and comparing the results. Arguments, command names and script messages are
 * tried with accepted and refused input, then answers are followed from JSON or bytes to the body
 * that is sent. These cases are plain calls that share no state. The last test differs: it needs
 * the main loop, because a call dropped unanswered gets its error only once that loop is pumped.
 */
#include "shell/bridge_wire.hpp"

#include <gtest/gtest.h>

#include "core/main_thread.hpp"

namespace tolmar {
namespace {

TEST(BridgeWire, TextThatIsNotUtf8BecomesReplacementCharacters) {
  // As a content database from the network may hold it: a lone 0xFF in a key and in a value.
  Json row = Json::object();
  // The value is split into two literals because a hex escape takes every hex digit after it:
  // "\xffB" would be read as one escape. The key needs no split, since `m` is not a hex digit.
  row["n\xffm"] =
      "A\xff"
      "B";
  row["ok"] = "Загрузки";
  EXPECT_EQ(page_json(Json::array({row})), "[{\"n\uFFFDm\":\"A\uFFFDB\",\"ok\":\"Загрузки\"}]");
  EXPECT_EQ(page_error_text("UNIQUE constraint failed: t.n\xffm"),
            "UNIQUE constraint failed: t.n\uFFFDm");
  // The explicit length 3 keeps the zero byte, which would otherwise end the literal after `a`.
  // NUL is valid UTF-8, yet an error text has it replaced too.
  EXPECT_EQ(page_error_text(std::string("a\0b", 3)), "a\uFFFDb");
  EXPECT_EQ(page_error_text("下载"), "下载");
}

TEST(BridgeWire, ArgumentsArriveAsOnePercentEncodedObject) {
  // A null header and an empty one differ: the first means no arguments and gives `{}`, the second
  // is refused. Decoding happens once, so `50%25%20%2B%201` becomes `50% + 1` and the percent sign
  // it yields is not read as a new escape.
  const std::pair<const char*, std::optional<nlohmann::json>> cases[] = {
      {nullptr, nlohmann::json::object()},
      {"%7B%22path%22%3A%22%D0%97%D0%B0%D0%B3%D1%80%D1%83%D0%B7%D0%BA%D0%B8%2F%E4%B8%8B%E8%BD%BD"
       "%22%7D",
       nlohmann::json{{"path", "Загрузки/下载"}}},
      {"%7B%22p%22%3A%2250%25%20%2B%201%22%7D", nlohmann::json{{"p", "50% + 1"}}},
      {"{\"plain\":1}", nlohmann::json{{"plain", 1}}},  // no escapes: the same text
      {"%5B1%5D", std::nullopt},                        // an array
      {"%7B%22p%22%3A%22%FF%22%7D", std::nullopt},      // not UTF-8
      {"%7B%22p%22%3A1", std::nullopt},                 // cut short
      {"%7B%zz", std::nullopt},                         // a broken escape
      {"", std::nullopt},
  };
  for (const auto& [header, expected] : cases)
    EXPECT_EQ(decode_args_header(header), expected) << (header ? header : "(none)");
}

TEST(BridgeWire, CommandNamesComePercentEncodedInTheAddress) {
  EXPECT_EQ(decode_command("plugin%3Afs%7Cwrite_file"), "plugin:fs|write_file");
  EXPECT_EQ(decode_command("fetch_blob"), "fetch_blob");
  EXPECT_EQ(decode_command(""), std::nullopt);
  // Both escapes are well formed, but a name that decodes to hold a slash or a NUL is refused.
  EXPECT_EQ(decode_command("a%2Fb"), std::nullopt);
  EXPECT_EQ(decode_command("a%00b"), std::nullopt);
}

TEST(BridgeWire, ScriptMessagesNeedThisRunsTokenACommandAndObjectArguments) {
  const std::string token = "3f9a0c17e2b54d68";
  struct Case {
    std::string message;
    // A fragment to look for in the error text, not the whole of it.
    const char* refusal;  // nullptr: taken
  };
  // The near tokens are one character short, one too long, or differ only in letter case, so
  // nothing but an exact string match passes. Text that is no object, or no JSON, gets the same
  // refusal as a wrong token; faults in the command or its arguments are named only after the
  // token has matched.
  const Case cases[] = {
      {R"({"token":"3f9a0c17e2b54d68","cmd":"open_file","args":{"path":"a"}})", nullptr},
      {R"({"token":"3f9a0c17e2b54d68","cmd":"resolve_db_info"})", nullptr},
      // Another frame, or a script that guessed: no token, a wrong one, a near one.
      {R"({"cmd":"open_file","args":{}})", "unknown sender"},
      {R"({"token":null,"cmd":"open_file"})", "unknown sender"},
      {R"({"token":"","cmd":"open_file"})", "unknown sender"},
      {R"({"token":"0000000000000000","cmd":"open_file"})", "unknown sender"},
      {R"({"token":"3f9a0c17e2b54d6","cmd":"open_file"})", "unknown sender"},
      {R"({"token":"3f9a0c17e2b54d689","cmd":"open_file"})", "unknown sender"},
      {R"({"token":"3F9A0C17E2B54D68","cmd":"open_file"})", "unknown sender"},
      {R"({"token":["3f9a0c17e2b54d68"],"cmd":"open_file"})", "unknown sender"},
      {R"({"token":{"a":"3f9a0c17e2b54d68"},"cmd":"open_file"})", "unknown sender"},
      {R"(["3f9a0c17e2b54d68","open_file"])", "unknown sender"},
      {"null", "unknown sender"},
      {"not json", "unknown sender"},
      // The right sender, a wrong call.
      {R"({"token":"3f9a0c17e2b54d68"})", "without a command name"},
      {R"({"token":"3f9a0c17e2b54d68","cmd":7})", "without a command name"},
      {R"({"token":"3f9a0c17e2b54d68","cmd":"open_file","args":[1]})", "must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto read = read_script_message(c.message, token);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(std::holds_alternative<ScriptCall>(read));
      // The expected call is read back from the message itself; where `args` is missing, an empty
      // object must stand in for it.
      const auto expected = nlohmann::json::parse(c.message);
      EXPECT_EQ(std::get<ScriptCall>(read).cmd, expected["cmd"]);
      EXPECT_EQ(std::get<ScriptCall>(read).args, expected.value("args", nlohmann::json::object()));
    } else {
      ASSERT_TRUE(std::holds_alternative<CommandError>(read));
      EXPECT_NE(std::get<CommandError>(read).message.find(c.refusal), std::string::npos)
          << std::get<CommandError>(read).message;
    }
  }
}

TEST(BridgeWire, ByteAnswersCarryTheirKind) {
  const WireAnswer error = wire_answer(CommandError{"no such table: x\xff"});
  EXPECT_EQ(error.status, 400u);
  EXPECT_EQ(std::string(error.body.begin(), error.body.end()), "no such table: x\uFFFD");
  // `b` is put in before `a` and must come out first: `Json` keeps insertion order, while plain
  // `nlohmann::json` would sort the keys.
  const WireAnswer json = wire_answer(Json{{"b", 1}, {"a", "\xfe"}});
  EXPECT_EQ(json.mime, "application/json");
  EXPECT_EQ(std::string(json.body.begin(), json.body.end()), "{\"b\":1,\"a\":\"\uFFFD\"}");
  const WireAnswer bytes = wire_answer(Bytes{{1, 2}, "image/png"});
  EXPECT_EQ(bytes.status, 200u);
  EXPECT_EQ(bytes.mime, "image/png");
  EXPECT_EQ(bytes.body, (std::vector<std::uint8_t>{1, 2}));
}

TEST(BridgeWire, ByteAnswersReachGLibWithoutACopy) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{1} << 20}) {
    std::vector<std::uint8_t> body(size);
    // 31 is odd, so the low byte runs through all 256 values before repeating; index 9 gives 279,
    // stored as 23. Shifted or missing bytes would therefore show.
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(i * 31);
    // Contents and address are both noted before the move, after which `body` no longer holds the
    // buffer.
    const std::vector<std::uint8_t> expected = body;
    const auto* at = body.data();
    const GBytesPtr bytes = take_bytes(std::move(body));
    gsize got_size = 0;
    const auto* got = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes.get(), &got_size));
    ASSERT_EQ(got_size, size);
    // GLib may give a null pointer for empty data, so addresses are compared only when there are
    // bytes. The comparison of contents still holds then, as two null pointers form an empty
    // range.
    if (size != 0) {
      EXPECT_EQ(got, at) << "the same memory, not a copy";
    }
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + got_size), expected);
  }
}

TEST(BridgeWire, ACallIsAnsweredOnceEvenWhenDroppedUnanswered) {
  std::vector<std::string> answers;
  // Each call gets its own copy of this function, but all of them write to the one `answers`,
  // which has to outlive the pumping below.
  auto record = [&answers](CommandOutcome outcome) {
    answers.push_back(is_error(outcome) ? "error: " + std::get<CommandError>(outcome).message
                                        : std::get<Json>(outcome).dump());
  };
  {
    auto call = std::make_shared<PendingCall>(record);
    Reply reply = PendingCall::reply_to(call);
    reply(Json(1));
    reply(Json(2));  // a second answer goes nowhere
  }
  {
    // A task that failed before it replied: its reply goes with it, unanswered.
    Reply reply = PendingCall::reply_to(std::make_shared<PendingCall>(record));
    // The task carries a copy of the reply, so the call outlives this block and is dropped only
    // when the queued task has thrown and is destroyed.
    post_to_main([reply] { throw std::runtime_error("lost"); });
  }
  // Two answers are awaited, one from each call. Had the second reply to the first call counted,
  // "2" would be in the list and the comparison would fail.
  ASSERT_TRUE(pump_main_until([&] { return answers.size() == 2; }, 2000));
  EXPECT_EQ(answers,
            (std::vector<std::string>{"1", "error: the host dropped this call unanswered"}));
}

}  // namespace
}  // namespace tolmar
