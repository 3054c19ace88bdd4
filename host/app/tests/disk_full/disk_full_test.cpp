// A full disk, for real (small_disk.hpp), holding the home folder (data folder and Downloads). A
// database update, an audio download and a PDF export run out of space through the application's
// own dispatcher.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "app/host_dispatcher.hpp"
#include "commands/tests/http_test_server.hpp"
#include "core/main_thread.hpp"
#include "core/user_dirs.hpp"
#include "services/tests/make_db.hpp"
#include "services/tests/recording_sink.hpp"
#include "services/tests/temp_dir.hpp"
#include "small_disk.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tolmar {
namespace {

using testing::small_disk;

// Names the data folder in the fixture's paths, the user directories and the configuration, which
// must agree for the dispatcher to work on the files the tests check.
constexpr const char* kId = "com.prophettolmar.org";
// The system's text for ENOSPC. The tests look for it inside the message, so a failure for another
// reason does not pass.
constexpr const char* kNoSpace = "No space left on device";

std::string read_all(const fs::path& path) { return testing::read_text(path); }

std::vector<std::string> temporaries_under(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().ends_with(".tmp")) found.push_back(entry.path());
  return found;
}

// The steps are chained, so the first failure skips the rest and leaves stmt null, which
// sqlite3_finalize accepts. The handle is closed even after a failed open, because SQLite usually
// allocates one then too. A sound database answers integrity_check with the single row "ok";
// otherwise the first row describes a problem.
bool sound_database(const fs::path& path) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
       sqlite3_step(stmt) == SQLITE_ROW &&
       std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return ok;
}

// Each test follows one pattern: put an earlier file in place, leave too little room, see the
// command fail with that file intact, then free the room and repeat the same call on the same
// dispatcher. The repeat shows that the failure left nothing behind that blocks a later success.
class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    if (small_disk().empty()) GTEST_SKIP() << testing::no_small_disk();
    fs::create_directories(downloads / "Aurenttolmar/Sermons/fr/fr");
    fs::create_directories(data / "fr");
    // The environment variables are already set here, since the ScopedEnv members are built before
    // SetUp runs.
    dispatcher = make_host_dispatcher(sink, config(), *user_dirs(kId));
  }
  void TearDown() override {
    // The dispatcher goes first, so its services are gone before their files are removed.
    dispatcher.reset();
    // TearDown runs after a skipped SetUp too. With no small disk, home is the relative path
    // "home", and removing it would delete a folder of that name in the working directory.
    if (!small_disk().empty()) fs::remove_all(home);
  }

  static Config config() {
    Config c = build_config();
    c.identifier = kId;
    c.version = "1.1.3";
    return c;
  }

  // Makes the asynchronous dispatch look synchronous: the main thread's queue is pumped until the
  // reply arrives or 30 seconds pass. A timeout fails the test and returns the error "no reply",
  // so callers still get an outcome to inspect.
  CommandOutcome call(const std::string& cmd, const json& args,
                      std::optional<Bytes> body = std::nullopt) {
    std::optional<CommandOutcome> outcome;
    dispatcher->dispatch(cmd, args, std::move(body),
                         [&](CommandOutcome o) { outcome = std::move(o); });
    EXPECT_TRUE(pump_main_until([&] { return outcome.has_value(); }, 30000)) << cmd;
    return outcome.value_or(CommandError{"no reply"});
  }
  // Success becomes a fixed text instead of an empty string, so a comparison that fails prints
  // either the real message or this marker.
  static std::string error_of(const CommandOutcome& outcome) {
    if (const auto* e = std::get_if<CommandError>(&outcome)) return e->message;
    return "<no error>";
  }

  // Takes all the space but `room` bytes, until `free_space` is called.
  void fill_leaving(std::uint64_t room) { filler.emplace(room); }
  // Destroying the filler deletes its file, which is what gives the room back.
  void free_space() { filler.reset(); }

  void expect_no_temporaries() {
    EXPECT_EQ(temporaries_under(home), std::vector<std::string>{}) << "a partial file stays";
  }

  // Members are built in this order: the paths derive from home, and the variables below take
  // their values from those paths.
  fs::path home = small_disk() / "home";
  fs::path downloads = home / "Downloads";
  fs::path data = home / ".local/share" / kId;
  testing::ScopedEnv home_env{"HOME", home.string()};
  testing::ScopedEnv data_env{"XDG_DATA_HOME", (home / ".local/share").string()};
  testing::ScopedEnv download_env{"XDG_DOWNLOAD_DIR", downloads.string()};
  testing::ScopedEnv music_env{"XDG_MUSIC_DIR", (home / "Music").string()};
  testing::HttpTestServer server;
  testing::RecordingSink sink;
  std::unique_ptr<Dispatcher> dispatcher;
  // Its file lies at the root of the small disk, outside home, so removing home does not free it;
  // the fixture's destruction does, even when a test stops early.
  std::optional<testing::Filler> filler;
};

TEST_F(DiskFull, ADatabaseUpdateFailsClearlyAndKeepsTheInstalledDatabase) {
  const fs::path installed = data / "fr/vigil9q4x_fr.db";
  testing::make_db(installed, "CREATE TABLE sermons (id INTEGER); INSERT INTO sermons VALUES (1);");
  const std::string before = read_all(installed);
  // The new release: a sound database of about a megabyte, built off the small disk.
  testing::TempDir elsewhere;
  // It has the tables and columns of a language database and a sermon to show, or it would be
  // refused for that.
  const std::string schema =
      read_all(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql");
  testing::make_db(elsewhere / "new.db", schema +
                                             "INSERT INTO sermons (number, title) VALUES (1, 'Un');"
                                             "CREATE TABLE filler (data BLOB);"
                                             "INSERT INTO filler VALUES (randomblob(1000000));");
  const std::string release = read_all(elsewhere / "new.db");
  server.route("/fr.db", testing::fixed_body(release, 1 << 14));
  const json args = {
      {"id", "fr-fr"}, {"url", server.url("/fr.db")}, {"initial", "fr-fr"}, {"isCommon", false}};

  // 256 KiB is 262144 bytes, while the release holds a blob of 1000000 random bytes, so the new
  // file cannot fit beside the installed one.
  fill_leaving(256 * 1024);
  const std::string error = error_of(call("download_database", args));
  EXPECT_NE(error.find(kNoSpace), std::string::npos) << error;
  EXPECT_EQ(read_all(installed), before);
  EXPECT_TRUE(sound_database(installed));
  expect_no_temporaries();

  free_space();
  const auto retried = call("download_database", args);
  ASSERT_EQ(error_of(retried), "<no error>");
  // Equality with the served bytes shows the installed file was really replaced, not just left
  // sound.
  EXPECT_EQ(read_all(installed), release);
  EXPECT_TRUE(sound_database(installed));
  expect_no_temporaries();
}

TEST_F(DiskFull, AnAudioDownloadFailsClearlyAndKeepsTheEarlierFile) {
  const fs::path kept = downloads / "Aurenttolmar/Sermons/fr/fr/message_1.mp3";
  testing::write_text(kept, "the earlier recording");
  const std::string body = testing::pattern_bytes(1000000);
  server.route("/message_1.mp3", testing::fixed_body(body, 1 << 14));
  const json args = {
      {"id", "1"}, {"url", server.url("/message_1.mp3")}, {"fileFullPath", kept.string()}};

  fill_leaving(256 * 1024);
  const std::string error = error_of(call("download_audio", args));
  EXPECT_NE(error.find(kNoSpace), std::string::npos) << error;
  EXPECT_EQ(read_all(kept), "the earlier recording");
  expect_no_temporaries();
  // Nothing runs any more under that id.
  EXPECT_EQ(std::get<Json>(call("cancel_download", {{"id", "1"}})), false);

  free_space();
  ASSERT_EQ(error_of(call("download_audio", args)), "<no error>");
  EXPECT_EQ(read_all(kept), body);
  expect_no_temporaries();
}

TEST_F(DiskFull, APdfExportFailsClearlyAndKeepsTheEarlierDocument) {
  const fs::path kept = downloads / "Aurenttolmar/Sermons/fr/fr/message_1.pdf";
  testing::write_text(kept, "%PDF the earlier export");
  const std::string pdf = "%PDF" + testing::pattern_bytes(1000000);
  // A relative path with a base folder, unlike the absolute path of the audio test; it must
  // resolve to the same file as kept.
  const json args = {{"path", "Aurenttolmar/Sermons/fr/fr/message_1.pdf"},
                     {"options", {{"baseDir", "Download"}}}};
  // Builds a fresh copy for each call, because call() moves the body into the dispatcher and the
  // export is sent twice.
  const auto bytes = [&] { return Bytes{{pdf.begin(), pdf.end()}}; };

  fill_leaving(256 * 1024);
  const std::string error = error_of(call("plugin:fs|write_file", args, bytes()));
  EXPECT_NE(error.find(kNoSpace), std::string::npos) << error;
  EXPECT_EQ(read_all(kept), "%PDF the earlier export");
  expect_no_temporaries();

  free_space();
  ASSERT_EQ(error_of(call("plugin:fs|write_file", args, bytes())), "<no error>");
  EXPECT_EQ(read_all(kept), pdf);
  expect_no_temporaries();
}

}  // namespace
}  // namespace tolmar
