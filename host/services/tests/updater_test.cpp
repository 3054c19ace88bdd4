#include "services/updater.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "services/tests/loopback_server.hpp"
#include "services/tests/temp_dir.hpp"
#include "services/tests/test_signer.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::bytes_of;
using testing::LoopbackServer;
using testing::TempDir;
using testing::TestSigner;

const std::string kNewProgram = "#!/bin/sh\necho 'version 1.2.0'\n";

class UpdaterTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  TempDir dir;
  TestSigner signer;

  void SetUp() override { testing::write_text(dir / "program", "old program"); }

  UpdaterSettings settings(std::vector<std::string> endpoints = {}) {
    if (endpoints.empty())
      endpoints = {server.base() + "/a/{{target}}-{{arch}}/{{current_version}}",
                   server.base() + "/b/{{target}}/{{arch}}/{{current_version}}"};
    return {.endpoints = std::move(endpoints),
            .pubkey = signer.public_key_setting(),
            .current_version = "1.1.3",
            .arch = "x86_64",
            .install_path = dir / "program"};
  }

  static std::string manifest(const std::string& version, const std::string& url,
                              const std::string& signature) {
    return json{{"version", version},
                {"date", "2026-12-01T10:00:00Z"},
                {"notes", "Corrections"},
                {"url", url},
                {"signature", signature}}
        .dump();
  }

  // Publishes `package` on the first endpoint under a manifest claiming `version`.
  void publish(const std::string& version, const std::string& package,
               const std::string& signature) {
    server.answer("/pkg", {200, package});
    server.answer("/a/linux-x86_64/1.1.3",
                  {200, manifest(version, server.base() + "/pkg", signature)});
  }

  std::string signed_as(const std::string& comment, const std::string& package = kNewProgram,
                        bool prehashed = true) {
    return signer.sign(bytes_of(package), comment, prehashed);
  }
};

TEST_F(UpdaterTest, NoUpdateIsAnAnswerNotAnError) {
  Updater updater(settings());
  server.answer("/a/linux-x86_64/1.1.3", {204, ""});
  EXPECT_EQ(updater.check(), std::nullopt);

  // Same or older versions are "nothing new": a downgrade is never offered.
  for (const char* version : {"1.1.3", "1.0.0", "1.1.3-rc.1"}) {
    publish(version, kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
    EXPECT_EQ(updater.check(), std::nullopt) << version;
  }
  for (const auto& path : server.requests()) EXPECT_EQ(path, "/a/linux-x86_64/1.1.3");
}

TEST_F(UpdaterTest, FindsANewerVersion) {
  Updater updater(settings());
  publish("1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
  const auto found = updater.check();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->version, "1.2.0");
  EXPECT_EQ(found->current_version, "1.1.3");
  EXPECT_EQ(found->date, "2026-12-01T10:00:00Z");
  EXPECT_EQ(found->body, "Corrections");
}

TEST_F(UpdaterTest, TriesTheSecondEndpointWhenTheFirstFails) {
  std::string closed;
  {
    LoopbackServer gone;
    closed = gone.base();
  }
  server.answer("/b/linux/x86_64/1.1.3",
                {200, manifest("1.2.0", server.base() + "/pkg", "untrusted comment: x\n")});
  server.answer("/a/linux-x86_64/1.1.3", {500, "oops"});

  for (const auto& first : {closed + "/a/{{target}}-{{arch}}/{{current_version}}",
                            server.base() + "/a/{{target}}-{{arch}}/{{current_version}}"}) {
    Updater updater(
        settings({first, server.base() + "/b/{{target}}/{{arch}}/{{current_version}}"}));
    const auto found = updater.check();
    ASSERT_TRUE(found) << first;
    EXPECT_EQ(found->version, "1.2.0");
  }

  Updater nowhere(settings({closed + "/a", server.base() + "/missing"}));
  try {
    nowhere.check();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("HTTP status 404"), std::string::npos) << e.what();
  }
}

TEST_F(UpdaterTest, AMalformedManifestIsAnError) {
  Updater updater(settings({server.base() + "/a/{{target}}-{{arch}}/{{current_version}}"}));
  for (const char* body : {"not json", R"({"version":"1.2.0"})",
                           R"({"version":"latest","url":"https://x","signature":"x"})",
                           R"({"version":"1.2.0","url":"file:///bin/sh","signature":"x"})"}) {
    server.answer("/a/linux-x86_64/1.1.3", {200, body});
    EXPECT_THROW(updater.check(), std::runtime_error) << body;
  }
}

TEST_F(UpdaterTest, DownloadsVerifiesAndInstallsWithProgress) {
  for (bool prehashed : {true, false}) {
    testing::write_text(dir / "program", "old program");
    Updater updater(settings());
    publish("1.2.0", kNewProgram,
            signed_as("zevozad-tolmar 1.2.0 linux-x86_64", kNewProgram, prehashed));
    const auto found = updater.check();
    ASSERT_TRUE(found);

    std::vector<DownloadEvent> events;
    updater.download_and_install(found->rid, [&](const DownloadEvent& e) { events.push_back(e); });

    EXPECT_EQ(testing::read_text(dir / "program"), kNewProgram);
    EXPECT_EQ(fs::status(dir / "program").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().to_json(),
              nlohmann::ordered_json::parse(R"({"event":"Started","data":{"contentLength":)" +
                                            std::to_string(kNewProgram.size()) + "}}"));
    std::size_t received = 0;
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
      EXPECT_EQ(events[i].event, "Progress");
      received += events[i].chunk_length;
    }
    EXPECT_EQ(received, kNewProgram.size());
    EXPECT_EQ(events.back().event, "Finished");
    EXPECT_THROW(updater.install(found->rid), std::runtime_error);  // used up
  }
}

TEST_F(UpdaterTest, ProgressOfALargePackageComesInMergedSteps) {
  const std::string big(1 << 20, 'p');
  Updater updater(settings());
  publish("1.2.0", big, signed_as("zevozad-tolmar 1.2.0 linux-x86_64", big));
  const auto found = updater.check();
  ASSERT_TRUE(found);
  std::size_t progress_events = 0, received = 0;
  updater.download_and_install(found->rid, [&](const DownloadEvent& e) {
    if (e.event != "Progress") return;
    ++progress_events;
    received += e.chunk_length;
  });
  EXPECT_EQ(received, big.size());
  EXPECT_GE(progress_events, 2u);
  EXPECT_LE(progress_events, 17u);  // 64 KiB steps, not one per network read
  EXPECT_EQ(fs::file_size(dir / "program"), big.size());
}

TEST_F(UpdaterTest, APackageThatFailsVerificationChangesNothing) {
  TestSigner stranger;
  const std::string good_sig = signed_as("zevozad-tolmar 1.2.0 linux-x86_64");
  struct Case {
    const char* name;
    std::string version;  // the manifest's claim
    std::string package;  // what the server sends
    std::string signature;
    const char* reason;
  };
  const Case cases[] = {
      {"tampered package", "1.2.0", kNewProgram + "rm -rf ~\n", good_sig, "altered"},
      {"signed by another key", "1.2.0", kNewProgram,
       stranger.sign(bytes_of(kNewProgram), "zevozad-tolmar 1.2.0 linux-x86_64"), "another key"},
      {"malformed signature", "1.2.0", kNewProgram, "untrusted comment: x\nAAAA\n", "malformed"},
      // An old, validly signed package offered as the new version.
      {"old package replayed", "1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.0.0 linux-x86_64"),
       "signed as version 1.0.0"},
      {"other platform", "1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-aarch64"),
       "signed for linux-aarch64"},
      {"comment without version", "1.2.0", kNewProgram,
       signed_as("timestamp:1700000000\tfile:zevozad-tolmar"), "does not name"},
  };
  for (const auto& c : cases) {
    Updater updater(settings());
    publish(c.version, c.package, c.signature);
    const auto found = updater.check();
    ASSERT_TRUE(found) << c.name;
    std::vector<std::string> events;
    try {
      updater.download_and_install(found->rid,
                                   [&](const DownloadEvent& e) { events.push_back(e.event); });
      ADD_FAILURE() << c.name << ": installed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.name << ": " << e.what();
    }
    EXPECT_EQ(testing::read_text(dir / "program"), "old program") << c.name;
    EXPECT_THROW(updater.install(found->rid), std::runtime_error) << c.name;
    EXPECT_EQ(std::count(events.begin(), events.end(), "Finished"), 0) << c.name;
  }
  // Nothing but the program was ever written beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST_F(UpdaterTest, DownloadFailuresAreErrors) {
  Updater updater(settings());
  publish("1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
  const auto found = updater.check();
  ASSERT_TRUE(found);
  server.answer("/pkg", {404, "gone"});
  std::vector<DownloadEvent> events;
  EXPECT_THROW(updater.download_and_install(found->rid,
                                            [&](const DownloadEvent& e) { events.push_back(e); }),
               std::runtime_error);
  EXPECT_TRUE(events.empty());  // an error page is no progress
  EXPECT_THROW(updater.download(found->rid + 100, nullptr), std::runtime_error);
  EXPECT_EQ(testing::read_text(dir / "program"), "old program");
}

}  // namespace
}  // namespace tolmar

namespace tolmar {
namespace {

// A stand-in for a release build's program file: it names its kind as the real one does.
const std::string kReleaseProgram = "#!/bin/sh\necho 1.2.0\n# zevozad-tolmar build kind: release\n";

// What the release tool packs and signs is what the updater accepts.
TEST(ReleaseTool, PacksAnUpdateTheUpdaterInstalls) {
  if (std::system("command -v minisign >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "minisign is not installed";
  TempDir dir;
  LoopbackServer server;
  testing::write_text(dir / "built", kReleaseProgram);
  testing::write_text(dir / "installed", "old");
  const std::string d = dir.path().string();
  const std::string script = std::string(TOLMAR_SOURCE_DIR) + "/tools/pack-release/pack-release.sh";
  const std::string command = "cd " + d +
                              " && minisign -G -W -p key.pub -s key.sec >/dev/null && " + script +
                              " --program built --version 1.2.0 --arch x86_64 --secret-key key.sec"
                              " --public-key key.pub --base-url " +
                              server.base() + "/files --out dist --notes 'Notes' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string name = "zevozad-tolmar-1.2.0-linux-x86_64";
  server.answer("/files/" + name, {200, testing::read_text(dir / "dist" / name)});
  server.answer("/linux/x86_64/1.1.3", {200, testing::read_text(dir / "dist" / (name + ".json"))});

  Updater updater({.endpoints = {server.base() + "/{{target}}/{{arch}}/{{current_version}}"},
                   .pubkey = testing::read_text(dir / "key.pub"),
                   .current_version = "1.1.3",
                   .arch = "x86_64",
                   .install_path = dir / "installed"});
  const auto found = updater.check();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->body, "Notes");
  updater.download_and_install(found->rid, nullptr);
  EXPECT_EQ(testing::read_text(dir / "installed"), kReleaseProgram);
}

// Only a release build is packed: the tool reads the kind the program names in itself.
TEST(ReleaseTool, RefusesAnythingButAReleaseBuild) {
  if (std::system("command -v minisign >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "minisign is not installed";
  TempDir dir;
  const std::string d = dir.path().string();
  ASSERT_EQ(
      std::system(("cd " + d + " && minisign -G -W -p key.pub -s key.sec >/dev/null").c_str()), 0);
  using namespace std::string_literals;
  const std::string marker = "zevozad-tolmar build kind: ";
  struct Case {
    const char* name;
    std::string program;
    const char* reason;  // empty: packed
  };
  const Case cases[] = {
      {"release",
       "\x7f"
       "ELF\0"s +
           marker + "release\0rest"s,
       ""},
      {"developer",
       "\x7f"
       "ELF\0"s +
           marker + "developer\0rest"s,
       "is a developer build"},
      {"no marker",
       "\x7f"
       "ELF\0rest"s,
       "names no build kind"},
      {"both", marker + "release\0"s + marker + "developer\0"s, "is a developer build"},
      {"unknown kind", marker + "nightly\0"s, "unknown build kind"},
      {"release that reads the update key", marker + "release\0TOLMAR_UPDATE_PUBKEY\0"s,
       "reads run-time overrides"},
      {"release that reads a probe", marker + "release\0TOLMAR_BENCH_PROBE\0"s,
       "reads run-time overrides"},
  };
  const std::string script = std::string(TOLMAR_SOURCE_DIR) + "/tools/pack-release/pack-release.sh";
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir / "dist");
    testing::write_text(dir / "program", c.program);
    const std::string command = "cd " + d + " && " + script +
                                " --program program --version 1.2.0 --arch x86_64"
                                " --secret-key key.sec --base-url https://example.org/files"
                                " --out dist >out.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = testing::read_text(dir / "out.txt");
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(status, 0) << c.name << ": " << output;
      EXPECT_TRUE(std::filesystem::exists(dir / "dist/zevozad-tolmar-1.2.0-linux-x86_64.json"))
          << c.name;
    } else {
      EXPECT_NE(status, 0) << c.name;
      EXPECT_NE(output.find(c.reason), std::string::npos) << c.name << ": " << output;
      EXPECT_FALSE(std::filesystem::exists(dir / "dist")) << c.name << ": something was written";
    }
  }
}

}  // namespace
}  // namespace tolmar
