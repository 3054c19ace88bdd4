// The addresses downloads may fetch, through the command table as the page calls it: a release
// build refuses plain http, even to this machine, before anything is sent, and the download ends
// as a failure at once (the error answered, the registry left, and for a database the "Failed"
// event), as a network error ends it.
#include <gtest/gtest.h>

#include "commands/command_table.hpp"
#include "http_test_server.hpp"
#include "test_support.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::ReplyBox;

class DownloadAddressTest : public ::testing::TestWithParam<BuildKind> {
 protected:
  std::unique_ptr<ReplyBox> start(const std::string& command, const std::string& id,
                                  const std::string& url) {
    auto box = std::make_unique<ReplyBox>();
    json args = {{"id", id}, {"url", url}};
    if (command == "download_audio") {
      args["fileFullPath"] = dir / (id + ".mp3");
    } else {
      args["initial"] = "fr-fr";
      args["isCommon"] = false;
    }
    EXPECT_TRUE(table.dispatch(command, args, box->reply()));
    return box;
  }

  std::string last_status(const std::string& id) const {
    const auto progress = events.progress(id);
    return progress.empty() ? "<no event>" : progress.back()["status"].get<std::string>();
  }

  testing::TempDir dir;
  testing::HttpTestServer server;
  std::ostringstream out;
  DownloadManager downloads{out};
  testing::RecordingSink events;
  CommandTable table{downloads, events, testing::any_path(GetParam()), out, dir / "data"};
};

TEST_P(DownloadAddressTest, PlainHttpToThisMachineIsFetchedOnlyByADeveloperBuild) {
  const std::string body = testing::pattern_bytes(2000);
  server.route("/a.mp3", testing::fixed_body(body));
  const bool release = GetParam() == BuildKind::release;
  // A loopback server both kinds of build can reach; the address is what decides.
  auto audio = start("download_audio", "audio", server.url("/a.mp3"));
  if (release) {
    EXPECT_EQ(audio->error(), "the address " + server.url("/a.mp3") +
                                  " is refused: only https addresses are downloaded");
    EXPECT_EQ(last_status("audio"), "<no event>");
    EXPECT_FALSE(fs::exists(dir / "audio.mp3"));
  } else {
    EXPECT_EQ(audio->value()["status"], "Completed");
    EXPECT_EQ(testing::read_file(dir / "audio.mp3"), body);
  }

  // Addresses no build fetches; the database download ends the same way.
  const std::string never[] = {
      "http://127.0.0.1.example.org:" + std::to_string(server.port()) + "/a.mp3",
      "http://127.0.0.1@content.example.org/db/fr-fr", "ftp://127.0.0.1/a.mp3"};
  for (const auto& url : never) {
    SCOPED_TRACE(url);
    for (const char* command : {"download_audio", "download_database"}) {
      auto refused = start(command, command, url);
      EXPECT_NE(refused->error().find("is refused"), std::string::npos) << refused->error();
      EXPECT_EQ(last_status(command),
                std::string(command) == "download_database" ? "Failed" : "<no event>");
    }
  }
  EXPECT_EQ(downloads.ids(), std::vector<std::string>{});
  // Refused before connecting: the server saw only the developer build's one request.
  EXPECT_EQ(server.requests().size(), release ? 0u : 1u);
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(BuildKinds, DownloadAddressTest,
                         ::testing::Values(BuildKind::release, BuildKind::developer),
                         [](const auto& info) { return std::string(build_kind_name(info.param)); });

}  // namespace
}  // namespace tolmar
