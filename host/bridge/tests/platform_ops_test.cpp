/*
 * Drives PlatformOps::handle as the page does, by operation name and JSON arguments, and checks
 * the replies, the files left on disk and the events sent. Most tests go through the fixture's
 * call, which waits for the reply; value and error build on it for an expected success or failure.
 * Updates come from a local server, signed with a test key. The last test builds a whole Platform
 * from the configuration and calls handle directly.
 */
#include "bridge/platform_ops.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/main_thread.hpp"
#include "services/tests/loopback_server.hpp"
#include "services/tests/recording_sink.hpp"
#include "services/tests/temp_dir.hpp"
#include "services/tests/test_signer.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::RecordingSink;
using testing::ScopedEnv;
using testing::TempDir;

// The scope, the base directories and the user store's path share this folder name; if they
// differed, paths under AppData would fall outside the scope.
constexpr const char* kId = "com.prophettolmar.org";

// The real services over a temporary home; only the desktop launcher and the process exit are
// replaced, since a test must not open a browser or end itself.
class PlatformOpsTest : public ::testing::Test {
 protected:
  TempDir tmp;
  fs::path home = tmp / "home";
  ScopedEnv home_env{"HOME", home.string()};
  ScopedEnv data_env{"XDG_DATA_HOME", (home / ".local/share").string()};
  ScopedEnv download_env{"XDG_DOWNLOAD_DIR", (home / "Downloads").string()};
  ScopedEnv music_env{"XDG_MUSIC_DIR", (home / "Music").string()};

  testing::LoopbackServer server;
  testing::TestSigner signer;
  RecordingSink sink;
  // Addresses handed to the launcher, in order; an empty list shows that nothing was opened.
  std::vector<std::string> launched;

  FsScope scope{kId};
  SqlService sql;
  // The second argument ties the service to the scope: admit throws on a refusal, and the tests
  // see that as an error reply.
  FsService files{[] { return user_dirs(kId); },
                  [this](const fs::path& p, FollowLinks f) { return scope.admit(p, f); }};
  UrlOpener opener{[this](const std::string& uri) { launched.push_back(uri); }};
  // The exit replacement throws, so a test can recognize the call by the text of the error reply.
  ProcessControl process{current_command(), [](int) { throw std::runtime_error("exit called"); }};
  EventRegistry events{sink};
  // With its placeholders filled in, the endpoint becomes /u/linux/x86_64/1.1.3, the path the
  // server answers in the update test.
  Updater updater{{.endpoints = {server.base() + "/u/{{target}}/{{arch}}/{{current_version}}"},
                   .pubkey = signer.public_key_setting(),
                   .current_version = "1.1.3",
                   .arch = "x86_64",
                   .install_path = tmp / "program",
                   .plain_http_on_loopback = true}};
  user_store::UserStoreService user{home / ".local/share" / kId / "user"};
  // Declared last, so it is destroyed first: it refers to the services above, and its workers must
  // have ended before those go away.
  PlatformOps ops{
      {sql, files, opener, process, events, updater, [] { return user_dirs(kId); }, sink, user}};

  void SetUp() override {
    fs::create_directories(home / "Downloads");
    fs::create_directories(home / ".local/share" / kId);
  }

  CommandOutcome call(const std::string& op, const json& args,
                      std::optional<Bytes> body = std::nullopt) {
    std::optional<CommandOutcome> outcome;
    // The callback writes to a local variable by reference, so the reply has to arrive before call
    // returns. A quick operation fills it inside handle; a worker's answer arrives only while the
    // main thread's queue is pumped below.
    ops.handle(op, args, std::move(body), [&](CommandOutcome o) { outcome = std::move(o); });
    EXPECT_TRUE(pump_main_until([&] { return outcome.has_value(); }, 10000)) << op;
    // If the wait ran out, the caller gets an ordinary error to compare instead of reading an
    // empty optional.
    return outcome.value_or(CommandError{"no reply"});
  }
  // For operations that answer with JSON. An error reply is recorded as a test failure and null is
  // returned, so the test goes on. A reply of raw bytes would make std::get throw, so reading a
  // file goes through call instead.
  Json value(const std::string& op, const json& args, std::optional<Bytes> body = std::nullopt) {
    auto outcome = call(op, args, std::move(body));
    if (auto* error = std::get_if<CommandError>(&outcome)) {
      ADD_FAILURE() << op << ": " << error->message;
      return nullptr;
    }
    return std::get<Json>(outcome);
  }
  // The counterpart of value: here a success is the test failure, and the empty text returned then
  // matches none of the expected messages.
  std::string error(const std::string& op, const json& args) {
    auto outcome = call(op, args);
    if (auto* e = std::get_if<CommandError>(&outcome)) return e->message;
    ADD_FAILURE() << op << " succeeded";
    return "";
  }
};

TEST_F(PlatformOpsTest, RefusesOperationsOutsideThePermissionSet) {
  EXPECT_EQ(error("plugin:opener|open_url", {{"url", "https://example.org"}}),
            "plugin:opener|open_url not allowed by the permission set");
  EXPECT_EQ(error("plugin:fs|chmod", {}), "plugin:fs|chmod not allowed by the permission set");
  // The permission set lets a name without the "plugin:" prefix pass, so this refusal has a
  // different text from the two above.
  EXPECT_EQ(error("resolve_db_info", {}), "resolve_db_info is not a platform operation");
  EXPECT_TRUE(launched.empty());
}

TEST_F(PlatformOpsTest, NamesMissingAndMistypedArguments) {
  // A valid base directory, so the cases that use it fail only for the argument they are about.
  const json app = {{"baseDir", "AppData"}};
  struct Case {
    const char* op;
    json args;
    const char* message;
  };
  // Messages are compared whole. A nested argument is named by its dotted path, as in
  // options.recursive. The plugin:fs|open case has nothing wrong in its arguments: the permission
  // set lets the name pass, and its answer points to the whole-file operations.
  const Case cases[] = {
      {"plugin:fs|read_file", json::object(), "plugin:fs|read_file: missing argument \"path\""},
      {"plugin:fs|exists",
       {{"path", 5}, {"options", app}},
       "plugin:fs|exists: argument \"path\" must be a string"},
      {"plugin:fs|exists",
       {{"path", "x"}, {"options", {{"baseDir", "Desktop"}}}},
       "unknown base directory \"Desktop\" (AppData, Download, Audio or Home)"},
      {"plugin:fs|mkdir",
       {{"path", "x"}, {"options", {{"baseDir", "AppData"}, {"recursive", "y"}}}},
       "plugin:fs|mkdir: argument \"options.recursive\" must be true or false"},
      {"plugin:fs|write_file",
       {{"path", "x"}, {"options", app}},
       "plugin:fs|write_file: the file's bytes must come as the body of an upload"},
      {"plugin:fs|open",
       {{"path", "x"}, {"options", app}},
       "plugin:fs|open is not supported: read and write whole files instead"},
      {"plugin:sql|select",
       {{"db", "sqlite:/x.db"}, {"query", 1}},
       "plugin:sql|select: argument \"query\" must be a string"},
      {"plugin:sql|select",
       {{"db", "sqlite:/x.db"}, {"query", "SELECT 1"}, {"values", "a"}},
       "plugin:sql|select: argument \"values\" must be an array"},
      {"plugin:path|join",
       {{"paths", {"a", 1}}},
       "plugin:path|join: argument \"paths\" must be an array of strings"},
      {"plugin:updater|download_and_install", json::object(),
       "plugin:updater|download_and_install: missing argument \"rid\""},
      {"plugin:shell|open", json::object(), "plugin:shell|open: missing argument \"path\""},
      {"plugin:event|emit_to",
       {{"event", "x"}},
       "plugin:event|emit_to: missing argument \"target\""},
  };
  for (const auto& c : cases) EXPECT_EQ(error(c.op, c.args), c.message) << c.op;
}

TEST_F(PlatformOpsTest, FilesGoThroughTheScope) {
  const json download = {{"baseDir", "Download"}};
  // Neither Aurenttolmar nor Sermons exists yet, hence recursive.
  EXPECT_EQ(value("plugin:fs|mkdir", {{"path", "Aurenttolmar/Sermons"},
                                      {"options", {{"baseDir", "Download"}, {"recursive", true}}}}),
            nullptr);
  // The file's bytes travel beside the arguments as the body; the JSON carries only the path and
  // the options.
  value("plugin:fs|write_file", {{"path", "Aurenttolmar/Sermons/a.mp3"}, {"options", download}},
        Bytes{{1, 2, 3}});
  const auto read =
      call("plugin:fs|read_file", {{"path", "Aurenttolmar/Sermons/a.mp3"}, {"options", download}});
  ASSERT_TRUE(std::holds_alternative<Bytes>(read));
  EXPECT_EQ(std::get<Bytes>(read).data, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(
      value("plugin:fs|read_dir", {{"path", "Aurenttolmar/Sermons"}, {"options", download}}),
      Json::parse(R"([{"name":"a.mp3","isFile":true,"isDirectory":false,"isSymlink":false}])"));

  // A link inside Downloads that leads out of the user's folders.
  fs::create_directories(tmp / "outside");
  fs::create_directory_symlink(tmp / "outside", home / "Downloads/evil");
  const auto through_link =
      call("plugin:fs|write_file", {{"path", "evil/x"}, {"options", download}}, Bytes{{1}});
  ASSERT_TRUE(is_error(through_link));
  EXPECT_NE(std::get<CommandError>(through_link).message.find("symbolic link"), std::string::npos);
  // The refusal has to come before the file is created, not after, so the folder behind the link
  // stays empty.
  EXPECT_TRUE(fs::is_empty(tmp / "outside"));

  // Without options an absolute path is taken as it stands, and the scope alone stops it.
  EXPECT_NE(error("plugin:fs|read_file", {{"path", "/etc/passwd"}}).find("refused"),
            std::string::npos);
  // Three steps up from Downloads leave the home and the temporary folder, so joining a path to an
  // allowed base directory does not exempt it from the check.
  EXPECT_NE(
      error("plugin:fs|read_text_file", {{"path", "../../../etc/passwd"}, {"options", download}})
          .find("refused"),
      std::string::npos);
  // Even exists gives an error outside the scope, since a plain true or false would tell the page
  // what is there.
  EXPECT_NE(error("plugin:fs|exists", {{"path", tmp.path().string()}}).find("refused"),
            std::string::npos);
  EXPECT_EQ(value("plugin:fs|exists", {{"path", (home / "Downloads/Aurenttolmar").string()}}),
            true);
}

TEST_F(PlatformOpsTest, RunsSqlAndPathOperations) {
  const auto db_path = home / ".local/share" / kId / "fr/vigil9q4x_fr.db";
  fs::create_directories(db_path.parent_path());
  sqlite3* raw = nullptr;
  // The database is made with the SQLite library directly, so the test data does not depend on the
  // operations being tested.
  ASSERT_EQ(sqlite3_open(db_path.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE s(id INTEGER, titre TEXT); INSERT INTO s VALUES(1,'Foi')",
               nullptr, nullptr, nullptr);
  sqlite3_close(raw);

  const auto app_data = value("plugin:path|resolve_directory", {{"directory", "AppData"}});
  EXPECT_EQ(app_data, (home / ".local/share" / kId).string());
  // The page's way to a database: resolve the data folder, join the file's name to it, then load
  // it. What load answers is passed as db in the calls that follow.
  const auto file = value("plugin:path|join", {{"paths", {app_data, "fr", "vigil9q4x_fr.db"}}});
  const auto db = value("plugin:sql|load", {{"db", "sqlite:" + file.get<std::string>()}});
  // The 1 in values is bound to the placeholder, and the matching row comes back as an object
  // keyed by column name.
  EXPECT_EQ(value("plugin:sql|select",
                  {{"db", db}, {"query", "SELECT titre FROM s WHERE id = ?"}, {"values", {1}}}),
            Json::parse(R"([{"titre":"Foi"}])"));
  // Keys in column order, as the page reads them.
  EXPECT_EQ(value("plugin:sql|select", {{"db", db}, {"query", "SELECT titre, id FROM s"}}).dump(),
            R"([{"titre":"Foi","id":1}])");
  // The table has no primary key, so lastInsertId is SQLite's own row number: 2 for the second
  // row. That it equals the id value inserted is a coincidence of the data.
  EXPECT_EQ(value("plugin:sql|execute",
                  {{"db", db}, {"query", "INSERT INTO s VALUES(?, ?)"}, {"values", {2, "x"}}}),
            Json::parse(R"({"rowsAffected":1,"lastInsertId":2})"));
  EXPECT_EQ(value("plugin:sql|close", {{"db", db}}), true);

  // A database outside the user's folders is refused like any other file.
  const auto outside = tmp / "outside.db";
  // A copy of a working database, so only its place can be the reason for the refusal.
  fs::copy_file(db_path, outside);
  // select and execute are tried on a database that was never loaded: they must check the scope
  // themselves and not rely on an earlier load.
  for (const char* op : {"plugin:sql|load", "plugin:sql|select", "plugin:sql|execute"})
    EXPECT_NE(
        error(op, {{"db", "sqlite:" + outside.string()}, {"query", "SELECT 1"}}).find("refused"),
        std::string::npos)
        << op;
}

TEST_F(PlatformOpsTest, OpensOnlyAllowedAddressesAndForwardsPageEvents) {
  EXPECT_EQ(value("plugin:shell|open", {{"path", "tel:0123456789"}}), nullptr);
  EXPECT_NE(error("plugin:shell|open", {{"path", "file:///etc/passwd"}}).find("may be opened"),
            std::string::npos);
  // The file address was refused before the launcher was called, so only the telephone address is
  // in the list.
  EXPECT_EQ(launched, std::vector<std::string>{"tel:0123456789"});

  // The page's client sends the event name alone (it keeps its handlers itself).
  EXPECT_EQ(value("plugin:event|listen", {{"event", "theme"}}), nullptr);
  EXPECT_TRUE(events.listened("theme"));
  value("plugin:event|emit", {{"event", "theme"}, {"payload", "dark"}});
  value("plugin:event|emit_to", {{"target", {{"kind", "Any"}}}, {"event", "theme"}});
  EXPECT_EQ(value("plugin:event|unlisten", {{"event", "theme"}}), nullptr);
  EXPECT_FALSE(events.listened("theme"));
  EXPECT_NE(error("plugin:event|listen", {{"event", "a b"}}).find("invalid event name"),
            std::string::npos);
  EXPECT_NE(error("plugin:event|listen", json::object()).find("missing argument \"event\""),
            std::string::npos);
  // Only emit and emit_to reach the sink. listen and unlisten change the registry alone, and the
  // calls with a bad or missing name send nothing.
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0], (std::pair<std::string, Json>{"theme", "dark"}));

  // The exception thrown by the replaced exit comes back as the error reply and does not escape
  // from handle.
  EXPECT_EQ(error("plugin:process|exit", {{"code", 3}}), "exit called");
}

TEST_F(PlatformOpsTest, ChecksAndInstallsAnUpdateWithProgressEvents) {
  // Stands for the installed program; the update must replace its content.
  testing::write_text(tmp / "program", "old");
  const std::string package = "new program";
  server.answer("/pkg", {200, package});
  // The signature is made over the package's bytes and a text holding the version and platform.
  // That text has to agree with the version 1.2.0 announced here and with the updater's linux and
  // x86_64.
  server.answer(
      "/u/linux/x86_64/1.1.3",
      {200, json{{"version", "1.2.0"},
                 {"date", "2026-12-01"},
                 {"notes", "Notes"},
                 {"url", server.base() + "/pkg"},
                 {"size", package.size()},
                 {"signature", testing::b64(signer.sign(testing::bytes_of(package),
                                                        "zevozad-tolmar 1.2.0 linux-x86_64"))}}
                .dump()});

  const auto found = value("plugin:updater|check", json::object());
  EXPECT_EQ(found["version"], "1.2.0");
  EXPECT_EQ(found["currentVersion"], "1.1.3");
  EXPECT_EQ(found["date"], "2026-12-01");
  EXPECT_EQ(found["body"], "Notes");
  // The rid from check is the handle by which later calls name this update. No channel is given,
  // so progress goes out under the default event name.
  EXPECT_EQ(value("plugin:updater|download_and_install", {{"rid", found["rid"]}}), nullptr);
  EXPECT_EQ(testing::read_text(tmp / "program"), package);

  std::vector<std::string> kinds;
  // Nothing pumps the main thread between the reply and this loop, so the progress events must all
  // have reached the sink before the reply did.
  for (const auto& [name, payload] : sink.events) {
    EXPECT_EQ(name, PlatformOps::kUpdateEvent);
    kinds.push_back(payload["event"]);
  }
  // The package has only 11 bytes, and they are reported in a single Progress step.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Started", "Progress", "Finished"}));
  EXPECT_EQ(sink.events[0].second["data"]["contentLength"], package.size());

  // A handle the page has closed is gone.
  const auto again = value("plugin:updater|check", json::object());
  EXPECT_EQ(value("plugin:resources|close", {{"rid", again["rid"]}}), nullptr);
  // The rid is still a valid integer, so the argument check passes; the failure comes from the
  // updater on its worker and arrives through the same reply.
  EXPECT_NE(error("plugin:updater|download", {{"rid", again["rid"]}}).find("no checked update"),
            std::string::npos);

  // Status 204 means there is no update; check then answers null, which is not an error.
  server.answer("/u/linux/x86_64/1.1.3", {204, ""});
  EXPECT_EQ(value("plugin:updater|check", json::object()), nullptr);
}

}  // namespace
}  // namespace tolmar

namespace tolmar {
namespace {

// The bundle the application builds from its configuration.
TEST(Platform, BuildsTheServicesFromTheConfiguration) {
  TempDir tmp;
  // The variables must be in place before the Platform is constructed, so that it works in the
  // temporary home and not the real one.
  ScopedEnv home("HOME", (tmp / "home").string());
  ScopedEnv data("XDG_DATA_HOME", (tmp / "home/.local/share").string());
  fs::create_directories(tmp / "home/.local/share" / kId);
  // Declared before the platform, which keeps a reference to it, and so destroyed after it.
  RecordingSink sink;
  Platform platform(build_config(), sink);

  std::vector<CommandOutcome> outcomes;
  auto keep = [&](CommandOutcome o) { outcomes.push_back(std::move(o)); };
  platform.ops().handle("plugin:path|resolve_directory", {{"directory", "AppData"}}, std::nullopt,
                        keep);
  platform.ops().handle("plugin:fs|exists",
                        {{"path", "x.db"}, {"options", {{"baseDir", "AppData"}}}}, std::nullopt,
                        keep);
  platform.ops().handle("plugin:fs|exists", {{"path", "/etc/passwd"}}, std::nullopt, keep);
  // No pumping is needed: these three operations answer before handle returns, so the outcomes are
  // complete and in the order of the calls.
  ASSERT_EQ(outcomes.size(), 3u);
  // Holds only if the configuration carries the same identifier as kId.
  EXPECT_EQ(std::get<Json>(outcomes[0]), (tmp / "home/.local/share" / kId).string());
  // x.db is missing but inside the scope, so the answer is a plain false; /etc/passwd is outside
  // it and gives an error.
  EXPECT_EQ(std::get<Json>(outcomes[1]), false);
  EXPECT_TRUE(is_error(outcomes[2]));
}

}  // namespace
}  // namespace tolmar
