/*
 * Checks how the command table recognises names, validates arguments and answers, without any
 * network traffic. Each case hands dispatch a command, a JSON argument object and the reply of a
 * fresh ReplyBox, then inspects both the returned bool and what landed in the box. The bool says
 * only whether the name is known; errors travel through the reply.
 */
#include "commands/command_table.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace tolmar {
namespace {

using testing::RecordingSink;
using testing::ReplyBox;

// The table is declared last because it is built from the other members, and so it is destroyed
// before them.
class CommandTableTest : public ::testing::Test {
 protected:
  std::ostringstream out;
  DownloadManager downloads{out};
  RecordingSink events;
  CommandTable table{downloads, events, testing::any_path(), out};
};

TEST_F(CommandTableTest, KnowsOnlyItsCommandsByExactName) {
  for (const char* name :
       {"resolve_db_info", "fetch_blob", "open_file", "download_audio", "cancel_download"}) {
    EXPECT_TRUE(CommandTable::knows(name)) << name;
  }
  // Near misses in case, trailing space and spelling, plus a bare prefix: matching is exact. An
  // unknown name returns false and leaves the reply uncalled, so the caller is still free to
  // answer.
  for (const char* name : {"", "Resolve_db_info", "resolve_db_info ", "resolveDbInfo",
                           "plugin:fs|read_file", "download"}) {
    ReplyBox box;
    EXPECT_FALSE(table.dispatch(name, nlohmann::json::object(), box.reply())) << name;
    EXPECT_EQ(box.calls(), 0) << name;
  }
}

TEST_F(CommandTableTest, RefusesMissingOrMistypedArgumentsBeforeRunning) {
  struct Case {
    std::string command;
    nlohmann::json args;
    std::string error;
  };
  const nlohmann::json db = {
      {"initial", "fr-fr"}, {"isCommon", false}, {"appDbName", "v"}, {"commonDbName", "c"}};
  // Both helpers take the arguments by value, so every row starts from an unchanged `db`.
  auto without = [](nlohmann::json args, const char* key) {
    args.erase(key);
    return args;
  };
  auto with = [](nlohmann::json args, const char* key, nlohmann::json value) {
    args[key] = std::move(value);
    return args;
  };
  // Each row breaks a single rule. Null arguments count as an empty object, so open_file reports
  // its missing `path`, while an array is refused as a whole. Values are not coerced: neither
  // "false" nor 0 passes for a boolean.
  const Case cases[] = {
      {"resolve_db_info", without(db, "initial"), "missing argument `initial`"},
      {"resolve_db_info", without(db, "commonDbName"), "missing argument `commonDbName`"},
      {"resolve_db_info", with(db, "isCommon", "false"), "argument `isCommon` must be a boolean"},
      {"resolve_db_info", with(db, "isCommon", 0), "argument `isCommon` must be a boolean"},
      {"resolve_db_info", with(db, "initial", 12), "argument `initial` must be a string"},
      {"resolve_db_info", with(db, "initial", nullptr), "argument `initial` must be a string"},
      // Names are camel case; the snake-case spelling is not the argument.
      {"resolve_db_info", with(without(db, "isCommon"), "is_common", false),
       "missing argument `isCommon`"},
      {"resolve_db_info", nlohmann::json::array(), "arguments must be a JSON object"},
      {"fetch_blob", {{"name", "x"}}, "missing argument `dbPath`"},
      {"fetch_blob", {{"dbPath", "/nowhere.db"}, {"name", 3}}, "argument `name` must be a string"},
      {"open_file", nullptr, "missing argument `path`"},
      {"open_file", {{"path", {"a"}}}, "argument `path` must be a string"},
      {"cancel_download", {{"id", 12}}, "argument `id` must be a string"},
      {"download_audio",
       {{"id", "1"}, {"url", "http://127.0.0.1:9/x"}},
       "missing argument `fileFullPath`"},
      {"download_audio",
       {{"id", 1}, {"url", "u"}, {"fileFullPath", "/tmp/x"}},
       "argument `id` must be a string"},
  };
  for (const auto& c : cases) {
    ReplyBox box;
    // A refused call still returns true, since its name is known.
    ASSERT_TRUE(table.dispatch(c.command, c.args, box.reply())) << c.command;
    ASSERT_TRUE(box.arrived()) << c.command << " " << c.args.dump();
    EXPECT_EQ(box.error(), c.error) << c.command << " " << c.args.dump();
  }
  EXPECT_TRUE(downloads.ids().empty()) << "a refused download must not be registered";
  EXPECT_TRUE(events.events().empty());
}

TEST_F(CommandTableTest, SynchronousCommandsAnswerBeforeDispatchReturns) {
  ReplyBox resolved;
  table.dispatch("resolve_db_info",
                 {{"initial", "cn-zh"},
                  {"isCommon", false},
                  {"appDbName", "vigil9q4x"},
                  {"commonDbName", "common"}},
                 resolved.reply());
  // Checked before value(), which can wait for a late answer and would hide that the command was
  // not synchronous.
  ASSERT_TRUE(resolved.arrived());
  // nlohmann::json sorts its keys, so this compares contents and not the key order.
  EXPECT_EQ(resolved.value(), nlohmann::json({{"subdir", "cn"},
                                              {"lang", "zh"},
                                              {"dbname", "vigil9q4x_zh.db"},
                                              {"dbpath", "cn/vigil9q4x_zh.db"},
                                              {"is_common", false}}));

  ReplyBox format;
  // The code is validated before the common branch, so isCommon does not excuse a malformed one.
  table.dispatch("resolve_db_info",
                 {{"initial", "fr"}, {"isCommon", true}, {"appDbName", "v"}, {"commonDbName", "c"}},
                 format.reply());
  ASSERT_TRUE(format.arrived());
  EXPECT_EQ(format.error(), "Invalid format: fr must be in the format 'AA-AA{BC}'");

  ReplyBox cancelled;
  table.dispatch("cancel_download", {{"id", "77"}}, cancelled.reply());
  ASSERT_TRUE(cancelled.arrived());
  // An id with no download is a normal answer of false, not an error.
  EXPECT_EQ(cancelled.value(), false);
}

}  // namespace
}  // namespace tolmar
