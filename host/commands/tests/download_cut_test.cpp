// Downloads whose network goes away: the local content service (tools/content-server) holding an
// answer open or killed mid-body, and many downloads at once cancelled at random.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <regex>

#include "commands/command_table.hpp"
#include "http_test_server.hpp"
#include "test_support.hpp"

extern char** environ;

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ReplyBox;

// tools/content-server on a free port of 127.0.0.1, serving `files` and obeying its fault
// switches; killed with SIGKILL on request or at the end.
class ContentService {
 public:
  explicit ContentService(const fs::path& files) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script =
        std::string(TOLMAR_SOURCE_DIR) + "/tools/content-server/content-server.mjs";
    const std::string files_arg = "--files=" + files.string();
    const char* argv[] = {"node",          script.c_str(), "--port=0", files_arg.c_str(),
                          "--test-faults", nullptr};
    const int rc =
        posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = out[0];
    if (rc != 0) {
      pid_ = -1;
      return;
    }
    // The first line names the port: "listening on http://127.0.0.1:PORT".
    std::string line;
    char c;
    while (::read(output_, &c, 1) == 1 && c != '\n') line += c;
    std::smatch match;
    if (std::regex_search(line, match, std::regex("http://[0-9.]+:[0-9]+"))) base_ = match[0];
  }
  ~ContentService() {
    kill();
    if (output_ >= 0) ::close(output_);
  }
  bool running() const { return !base_.empty(); }
  std::string url(const std::string& path) const { return base_ + path; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string base_;
};

class DownloadCutTest : public ::testing::Test {
 protected:
  std::unique_ptr<ReplyBox> start(const std::string& id, const std::string& url,
                                  const std::string& path) {
    return testing::start_download(table, id, url, path);
  }
  // Looks at the top level of the folder, where the tests put their targets, and not into
  // subfolders.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename());
    return found;
  }

  testing::TempDir dir;
  std::ostringstream out;
  // The one-second limit is what the expected text "No data received for 1 seconds" repeats.
  DownloadManager downloads{out, std::chrono::seconds(1)};
  testing::RecordingSink events;
  // Declared after the objects it is built from, so it is constructed after them and destroyed
  // before them.
  CommandTable table{downloads, events, testing::any_path(), out};
};

TEST_F(DownloadCutTest, TheContentServiceStallingOrKilledEndsTheDownloadAsAnError) {
  const fs::path files = dir.path() / "served";
  fs::create_directories(files);
  testing::write_file(files / "a.mp3", testing::pattern_bytes(200000));
  ContentService service(files);
  if (!service.running()) GTEST_SKIP() << "node is needed to run tools/content-server";

  // Holds the answer open after 1000 bytes: the stall limit ends it.
  const auto stalled = start("1", service.url("/files/a.mp3?stall=1000"), dir / "stalled.mp3");
  EXPECT_EQ(stalled->error(), "No data received for 1 seconds");

  // Sends slowly, then the service dies: the connection ends without the rest.
  testing::write_file(dir / "killed.mp3", "kept from before");
  const auto killed = start("2", service.url("/files/a.mp3?slow=20000"), dir / "killed.mp3");
  // The kill has to land in a running transfer, so the test first waits for a progress record of
  // this download.
  ASSERT_TRUE(
      events.wait_for("2", [](const nlohmann::json& e) { return e["status"] == "Downloading"; }));
  service.kill();
  const std::string error = killed->error();
  // The exact text depends on how the connection broke, so the test asks for some error other than
  // the stall message.
  EXPECT_NE(error, "<no error>");
  EXPECT_NE(error, "No data received for 1 seconds") << "a closed connection fails at once";

  EXPECT_EQ(testing::read_file(dir / "killed.mp3"), "kept from before");
  EXPECT_FALSE(fs::exists(dir / "stalled.mp3"));
  EXPECT_EQ(temporaries(), std::vector<std::string>{});
  EXPECT_TRUE(downloads.ids().empty());
}

TEST_F(DownloadCutTest, TwentyDownloadsAtOnceWithRandomCancelsLeaveNothingBehind) {
  testing::HttpTestServer server;
  const std::string body = testing::pattern_bytes(40000);
  // 40000 bytes in pieces of 1000 make 40 pieces with 39 pauses of 10 ms, so a transfer lasts at
  // least 390 ms and the cancels below have time to hit it.
  server.route("/a.mp3", testing::fixed_body(body, 1000, 10ms));
  // Seeded differently on each run, so the checks below must hold for whatever ids and moments are
  // drawn.
  std::mt19937 random(std::random_device{}());
  std::vector<std::unique_ptr<ReplyBox>> replies;
  std::vector<std::string> cancelled;
  for (int i = 0; i < 20; ++i) {
    const std::string id = std::to_string(i);
    replies.push_back(start(id, server.url("/a.mp3"), dir / (id + ".mp3")));
    if (random() % 2 == 0) cancelled.push_back(id);
  }
  // Each chosen one is cancelled at a random moment of its transfer (or before it started).
  std::shuffle(cancelled.begin(), cancelled.end(), random);
  for (const auto& id : cancelled) {
    // The condition is never true, so the main loop is pumped for the whole limit, drawn from 0 to
    // 39.
    pump_main_until([] { return false; }, static_cast<int>(random() % 40));
    table.dispatch("cancel_download", {{"id", id}}, [](CommandOutcome) {});
  }
  for (int i = 0; i < 20; ++i) {
    const std::string id = std::to_string(i);
    const std::string error = replies[static_cast<std::size_t>(i)]->error();
    const bool was_cancelled = std::count(cancelled.begin(), cancelled.end(), id) > 0;
    // A cancelled id may end either way, but an id that was not cancelled must succeed with the
    // full body.
    if (error == "<no error>") {
      // A cancel that came after the last byte no longer stops it.
      EXPECT_EQ(testing::read_file(dir / (id + ".mp3")), body) << id;
    } else {
      EXPECT_TRUE(was_cancelled) << id << ": " << error;
      EXPECT_EQ(error, "Download cancelled") << id;
      EXPECT_FALSE(fs::exists(dir / (id + ".mp3"))) << id;
    }
  }
  EXPECT_TRUE(downloads.ids().empty());
  EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolmar
