// A full disk, for real: before anything else runs, the program enters a user and mount
// namespace of its own (no privileges needed) and mounts a small tmpfs that holds the home folder
// (data folder and Downloads). A database update, an audio download and a PDF export then run
// out of space through the application's own dispatcher.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "app/host_dispatcher.hpp"
#include "commands/tests/http_test_server.hpp"
#include "core/main_thread.hpp"
#include "core/user_dirs.hpp"
#include "services/tests/make_db.hpp"
#include "services/tests/recording_sink.hpp"
#include "services/tests/temp_dir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tolmar {
namespace {

constexpr const char* kId = "com.prophettolmar.org";
constexpr const char* kNoSpace = "No space left on device";

// The small disk, or why there is none (a system that forbids unprivileged namespaces).
fs::path small_disk;
std::string no_small_disk;

bool write_proc(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out.flush());
}

// Must run while the process has one thread: a process with several cannot enter a user
// namespace.
void enter_small_disk(const char* size) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    no_small_disk = std::string("no user and mount namespace: ") + std::strerror(errno);
    return;
  }
  if (!write_proc("/proc/self/setgroups", "deny") ||
      !write_proc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !write_proc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    no_small_disk = "cannot map the user into the namespace";
    return;
  }
  // Mounts made here stay here.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    no_small_disk = std::string("cannot make the mounts private: ") + std::strerror(errno);
    return;
  }
  std::string folder = (fs::temp_directory_path() / "tolmar-small-disk-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
    no_small_disk = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  small_disk = folder;
}

void leave_small_disk() {
  if (small_disk.empty()) return;
  ::umount2(small_disk.c_str(), MNT_DETACH);
  ::rmdir(small_disk.c_str());
}

std::uint64_t free_bytes(const fs::path& on) {
  struct statvfs st {};
  EXPECT_EQ(::statvfs(on.c_str(), &st), 0);
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

std::string read_all(const fs::path& path) { return testing::read_text(path); }

std::vector<std::string> temporaries_under(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().ends_with(".tmp")) found.push_back(entry.path());
  return found;
}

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

class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    if (small_disk.empty()) GTEST_SKIP() << no_small_disk;
    fs::create_directories(downloads / "Aurenttolmar/Sermons/fr/fr");
    fs::create_directories(data / "fr");
    dispatcher = make_host_dispatcher(sink, config(), *user_dirs(kId));
  }
  void TearDown() override {
    dispatcher.reset();
    if (!small_disk.empty()) fs::remove_all(home);
  }

  static Config config() {
    Config c = build_config();
    c.identifier = kId;
    c.version = "1.1.3";
    return c;
  }

  CommandOutcome call(const std::string& cmd, const json& args,
                      std::optional<Bytes> body = std::nullopt) {
    std::optional<CommandOutcome> outcome;
    dispatcher->dispatch(cmd, args, std::move(body),
                         [&](CommandOutcome o) { outcome = std::move(o); });
    EXPECT_TRUE(pump_main_until([&] { return outcome.has_value(); }, 30000)) << cmd;
    return outcome.value_or(CommandError{"no reply"});
  }
  static std::string error_of(const CommandOutcome& outcome) {
    if (const auto* e = std::get_if<CommandError>(&outcome)) return e->message;
    return "<no error>";
  }

  // Takes all the space but `room` bytes, until `free_space` is called.
  void fill_leaving(std::uint64_t room) {
    const std::uint64_t free = free_bytes(small_disk);
    ASSERT_GT(free, room);
    std::ofstream filler(small_disk / "filler", std::ios::binary);
    const std::string block(1 << 16, '\0');
    for (std::uint64_t left = free - room; left > 0;) {
      const auto n = std::min<std::uint64_t>(left, block.size());
      filler.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
    ASSERT_TRUE(filler.flush());
  }
  void free_space() { fs::remove(small_disk / "filler"); }

  void expect_no_temporaries() {
    EXPECT_EQ(temporaries_under(home), std::vector<std::string>{}) << "a partial file stays";
  }

  fs::path home = small_disk / "home";
  fs::path downloads = home / "Downloads";
  fs::path data = home / ".local/share" / kId;
  testing::ScopedEnv home_env{"HOME", home.string()};
  testing::ScopedEnv data_env{"XDG_DATA_HOME", (home / ".local/share").string()};
  testing::ScopedEnv download_env{"XDG_DOWNLOAD_DIR", downloads.string()};
  testing::ScopedEnv music_env{"XDG_MUSIC_DIR", (home / "Music").string()};
  testing::HttpTestServer server;
  testing::RecordingSink sink;
  std::unique_ptr<Dispatcher> dispatcher;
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

  fill_leaving(256 * 1024);
  const std::string error = error_of(call("download_database", args));
  EXPECT_NE(error.find(kNoSpace), std::string::npos) << error;
  EXPECT_EQ(read_all(installed), before);
  EXPECT_TRUE(sound_database(installed));
  expect_no_temporaries();

  free_space();
  const auto retried = call("download_database", args);
  ASSERT_EQ(error_of(retried), "<no error>");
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
  const json args = {{"path", "Aurenttolmar/Sermons/fr/fr/message_1.pdf"},
                     {"options", {{"baseDir", "Download"}}}};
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

int main(int argc, char** argv) {
  tolmar::enter_small_disk("8m");
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  tolmar::leave_small_disk();
  return result;
}
