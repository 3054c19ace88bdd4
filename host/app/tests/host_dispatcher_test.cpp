// The application's dispatcher as the window uses it: host commands confined to their folders,
// and the way the application ends (exit and close) stopping its work first.
#include "app/host_dispatcher.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "commands/tests/http_test_server.hpp"
#include "core/main_thread.hpp"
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

// Drives a real dispatcher over a throwaway home folder, with a local HTTP server and a script in
// place of the desktop opener. The first test tries paths inside and outside the permitted
// folders. The other two start a transfer that cannot finish by itself, destroy the dispatcher and
// check that the transfer stops. Replies and events are awaited by pumping main-thread tasks, so a
// test must keep pumping even after the dispatcher is gone.
constexpr const char* kId = "com.prophettolmar.org";

class HostDispatcherTest : public ::testing::Test {
 protected:
  // The opener script appends a line per call, so a second, unwanted opening would show up in the
  // file. It needs the execute bit to be run by name.
  void SetUp() override {
    fs::create_directories(downloads);
    fs::create_directories(data / "fr");
    fs::create_directories(tmp / "bin");
    // A stand-in for the desktop opener: records its one argument.
    testing::write_text(tmp / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                  (tmp / "opened").string() + "'\n");
    ::chmod((tmp / "bin/xdg-open").c_str(), 0755);
  }

  Config config() const {
    Config c = build_config();
    c.identifier = kId;
    c.version = "1.1.3";
    return c;
  }

  // The dispatcher is a parameter because each test makes its own and two of them destroy it
  // midway. If no reply comes in time, the test is marked failed and an error outcome is returned.
  CommandOutcome call(Dispatcher& dispatcher, const std::string& cmd, const json& args) {
    std::optional<CommandOutcome> outcome;
    dispatcher.dispatch(cmd, args, std::nullopt, [&](CommandOutcome o) { outcome = std::move(o); });
    EXPECT_TRUE(pump_main_until([&] { return outcome.has_value(); }, 15000)) << cmd;
    return outcome.value_or(CommandError{"no reply"});
  }
  static std::string error_of(const CommandOutcome& outcome) {
    if (const auto* e = std::get_if<CommandError>(&outcome)) return e->message;
    return "<no error>";
  }

  // Declared first, so it is destroyed last, after the server has gone and the environment
  // variables are restored.
  TempDir tmp;
  fs::path home = tmp / "home";
  fs::path downloads = home / "Downloads";
  fs::path data = home / ".local/share" / kId;
  ScopedEnv home_env{"HOME", home.string()};
  ScopedEnv data_env{"XDG_DATA_HOME", (home / ".local/share").string()};
  ScopedEnv download_env{"XDG_DOWNLOAD_DIR", downloads.string()};
  ScopedEnv music_env{"XDG_MUSIC_DIR", (home / "Music").string()};
  ScopedEnv path_env{"PATH", (tmp / "bin").string() + ":" + std::getenv("PATH")};
  testing::HttpTestServer server;
  RecordingSink sink;
};

// The blob x'0102' is the two bytes 1 and 2, which the fetch at the end of the first test expects
// back.
void make_image_db(const fs::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE image_sermons (name TEXT, file BLOB);"
                         "INSERT INTO image_sermons VALUES ('p', x'0102');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(HostDispatcherTest, HostCommandsReachOnlyKeptFilesAndDatabasesInTheirFolders) {
  server.route("/a.mp3", testing::fixed_body("audio"));
  testing::write_text(downloads / "kept.pdf", "pdf");
  testing::write_text(home / "Documents/private.pdf", "private");
  // A path through this link begins in Downloads but ends in Documents, so comparing the text of
  // the path would not be enough.
  fs::create_symlink(home / "Documents", downloads / "documents-link");
  make_image_db(data / "fr/db.db");
  make_image_db(downloads / "copy.db");  // a database, but not in the data folder
  // The same trick for databases: the name lies in the data folder, the file does not.
  fs::create_symlink(downloads / "copy.db", data / "fr/linked.db");
  // The user folders can stay empty here, since the scopes are built from the identifier and not
  // from them.
  const auto dispatcher = make_host_dispatcher(sink, config(), {});

  // Kept files: anything below the Downloads folder, after ".." and links are resolved.
  const std::string refused_files[] = {
      "/etc/passwd",
      (home / "Documents/private.pdf").string(),
      (downloads / "../Documents/private.pdf").string(),
      (downloads / "documents-link/private.pdf").string(),
      downloads.string(),
      "Aurenttolmar/relative.pdf",
      "file://" + (downloads / "kept.pdf").string(),
      "smb://server/share/file.pdf",
      "x-scheme-handler:anything",
  };
  // Each path is tried twice, as a file to open and, with an ending added, as a download target.
  for (const auto& path : refused_files) {
    EXPECT_NE(error_of(call(*dispatcher, "open_file", {{"path", path}})).find("refused"),
              std::string::npos)
        << "open_file " << path;
    // For the Downloads folder itself this gives "Downloads.mp3", a neighbour of the folder. It
    // shares the folder's text as a prefix yet is outside it, so it must be refused too.
    const std::string target = path + ".mp3";
    EXPECT_NE(error_of(call(*dispatcher, "download_audio",
                            {{"id", "1"}, {"url", server.url("/a.mp3")}, {"fileFullPath", target}}))
                  .find("refused"),
              std::string::npos)
        << "download_audio " << target;
  }
  EXPECT_TRUE(server.requests().empty()) << "a refused download never connects";
  EXPECT_FALSE(fs::exists(home / "Documents/private.pdf.mp3"));
  // Checked before the permitted call below, which does create this file.
  EXPECT_FALSE(fs::exists(tmp / "opened"));

  // Success is answered with JSON null. This also shows that the refusals above were not simply a
  // command that refuses everything.
  EXPECT_EQ(
      std::get<Json>(call(*dispatcher, "open_file", {{"path", (downloads / "kept.pdf").string()}})),
      nullptr);
  // The stand-in's shell creates the file before it writes the line: wait for the whole line.
  const std::string opened_line = (downloads / "kept.pdf").string() + "\n";
  // The result of the wait is not checked: if it runs out, the comparison below fails and shows
  // what was written.
  pump_main_until(
      [&] {
        return fs::exists(tmp / "opened") && testing::read_text(tmp / "opened") == opened_line;
      },
      5000);
  EXPECT_EQ(testing::read_text(tmp / "opened"), opened_line);
  // The ".." stays within Downloads, so the path is accepted, and the reply names the resolved
  // file, without the detour.
  const auto kept = call(*dispatcher, "download_audio",
                         {{"id", "2"},
                          {"url", server.url("/a.mp3")},
                          {"fileFullPath", (downloads / "Aurenttolmar/../new.mp3").string()}});
  EXPECT_EQ(std::get<Json>(kept)["status"], "Completed");
  EXPECT_EQ(std::get<Json>(kept)["file_path"], (downloads / "new.mp3").string());
  EXPECT_EQ(testing::read_text(downloads / "new.mp3"), "audio");

  // Databases: below the data folder only, as plain paths.
  const std::string refused_databases[] = {
      (downloads / "copy.db").string(),
      (data / "fr/linked.db").string(),
      (data / "../../../Downloads/copy.db").string(),
      "file:" + (data / "fr/db.db").string() + "?mode=rwc",
      "fr/db.db",
  };
  // The path with three ".." climbs from the data folder to home and then reaches an existing
  // database in Downloads, so a missing file is not what gets it refused.
  for (const auto& path : refused_databases) {
    EXPECT_NE(error_of(call(*dispatcher, "fetch_blob", {{"dbPath", path}, {"name", "p"}}))
                  .find("refused"),
              std::string::npos)
        << path;
  }
  // The same database that was refused as a "file:" URI and as a relative path is accepted by its
  // plain absolute path.
  const auto picture =
      call(*dispatcher, "fetch_blob", {{"dbPath", (data / "fr/db.db").string()}, {"name", "p"}});
  // Stops the test here on an error outcome, as std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<Bytes>(picture)) << error_of(picture);
  EXPECT_EQ(std::get<Bytes>(picture).data, (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(HostDispatcherTest, ExitEndsTheMainLoopAndTheApplicationStopsItsWorkBeforeReturning) {
  // The gate stays shut until the last line, so the download cannot complete while the test runs.
  auto gate = server.make_gate();
  server.route("/held.mp3", testing::stall_after(testing::pattern_bytes(100000), 1000, gate));
  auto dispatcher = make_host_dispatcher(sink, config(), {});
  std::optional<CommandOutcome> download;
  dispatcher->dispatch("download_audio",
                       {{"id", "7"},
                        {"url", server.url("/held.mp3")},
                        {"fileFullPath", (downloads / "held.mp3").string()}},
                       std::nullopt, [&](CommandOutcome o) { download = std::move(o); });
  // Waits until the transfer is under way; otherwise the exit might come before there is anything
  // to stop.
  ASSERT_TRUE(pump_main_until(
      [&] { return sink.has("download_progress", "status", "Downloading"); }, 15000));
  // The partial file takes the target's name with ".tmp" for its ending. Seeing it now gives
  // meaning to its absence later.
  ASSERT_TRUE(fs::exists(downloads / "held.tmp"));

  // As in the application: the page asks to exit inside the main loop; the loop ends with the
  // code, and the dispatcher goes before anything else (main returning, static destructors).
  post_to_main([&] {
    // The call pumps tasks from inside a running main-loop task, and its reply must still arrive
    // before the loop ends.
    EXPECT_EQ(std::get<Json>(call(*dispatcher, "plugin:process|exit", {{"code", 5}})), nullptr);
  });
  // The code given to the exit command comes back as the loop's result.
  EXPECT_EQ(run_main_loop(), 5);
  dispatcher.reset();
  // The cancelled download still owes its reply, which arrives through main-thread tasks after the
  // dispatcher is gone. That is why the callback writes to a local variable that outlives it.
  ASSERT_TRUE(pump_main_until([&] { return download.has_value(); }, 15000));
  EXPECT_EQ(error_of(*download), "Download cancelled");
  EXPECT_FALSE(fs::exists(downloads / "held.tmp"));
  // Lets the held server handler go on before the fixture takes the server down.
  gate->open();
}

TEST_F(HostDispatcherTest, ClosingCancelsAnUpdateDownloadInFlight) {
  // The package trickles in, a byte at a time, for up to a minute, unless the client goes away.
  std::atomic<bool> client_gone{false};
  // Written by the server's handler while the test waits, hence atomic.
  std::atomic<bool> sent_everything{false};
  // At most 1000 + 600 = 1600 of the promised 100000 bytes are sent, so the client cannot finish
  // on its own.
  server.route("/package", [&](testing::HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: 100000"}) || !c.send(std::string(1000, 'x'))) return;
    for (int i = 0; i < 600; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // A send can still succeed just after the client closes, as the data goes into the socket
      // buffer first. Repeated small sends make the closed connection show.
      if (!c.send("x")) {
        client_gone = true;
        return;
      }
    }
    sent_everything = true;
  });
  testing::TestSigner signer;
  // Version 1.2.0 is above the 1.1.3 set in config(), so the check finds an update. The signature
  // is made over "x" and not over the package, which is enough here because the package does not
  // arrive whole.
  const json manifest = {
      {"version", "1.2.0"},
      {"url", server.url("/package")},
      {"size", 100000},
      {"signature", signer.sign(testing::bytes_of("x"), "zevozad-tolmar 1.2.0 x")}};
  server.route("/update", testing::fixed_body(manifest.dump()));
  Config c = config();
  // The check is pointed at the local server, and the public key is the one that belongs to the
  // test signer.
  c.settings.update_endpoints = {server.url("/update")};
  c.settings.update_pubkey = signer.public_key_setting();

  auto dispatcher = make_host_dispatcher(sink, c, {});
  const auto update = call(*dispatcher, "plugin:updater|check", json::object());
  ASSERT_TRUE(std::holds_alternative<Json>(update)) << error_of(update);
  // The rid from the check's reply tells this call which update is meant. The reply callback
  // captures nothing, so it may run late, after the dispatcher is gone.
  dispatcher->dispatch("plugin:updater|download_and_install",
                       {{"rid", std::get<Json>(update)["rid"]}}, std::nullopt,
                       [](CommandOutcome) {});
  // Without this wait the dispatcher could be destroyed before the package is requested, and
  // client_gone would stay false.
  ASSERT_TRUE(pump_main_until(
      [&] { return sink.has("update_download_progress", "event", "Started"); }, 15000));

  dispatcher.reset();  // what closing the window does once the main loop has ended
  EXPECT_TRUE(pump_main_until([&] { return client_gone.load(); }, 10000))
      << "the update download went on after the application closed";
  // Confirms that the handler stopped at a failed send and did not simply run through its 600
  // rounds.
  EXPECT_FALSE(sent_everything);
}

}  // namespace
}  // namespace tolmar
