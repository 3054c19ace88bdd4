// The updater's cases, over a real HTTP server on 127.0.0.1 and real signed packages: check,
// download, verify, install, the attacks an update must survive, and the release tool's packages.
// Over 300 lines because it is one module's cases, which share one fixture.
#include "services/updater.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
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

// The package used unless a test brings its own. Its length is the manifest's default size, and
// the tampering case needs the text 1.2.0 to occur in it.
const std::string kNewProgram = "#!/bin/sh\necho 'version 1.2.0'\n";

// Gives the updater a loopback HTTP server for its manifest and package, and a temporary file as
// the installed program. A test sets the server's answers, calls check, and passes the rid it gets
// to the download and install calls. Answers belong to a path, and tests count on a later answer
// for the same path replacing the earlier one.
class UpdaterTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  TempDir dir;
  TestSigner signer;

  // Differs from kNewProgram, so the file's text alone tells whether an install took place.
  void SetUp() override { testing::write_text(dir / "program", "old program"); }

  // The two default endpoints place target and arch differently, so a request's path tells which
  // was asked: they become /a/linux-x86_64/1.1.3 and /b/linux/x86_64/1.1.3.
  UpdaterSettings settings(std::vector<std::string> endpoints = {}) {
    if (endpoints.empty())
      endpoints = {server.base() + "/a/{{target}}-{{arch}}/{{current_version}}",
                   server.base() + "/b/{{target}}/{{arch}}/{{current_version}}"};
    // The key is the fixture signer's, so a package signed by another one must fail. Plain http
    // has to be allowed for the loopback server; the release-build case below turns it off again.
    return {.endpoints = std::move(endpoints),
            .pubkey = signer.public_key_setting(),
            .current_version = "1.1.3",
            .arch = "x86_64",
            .install_path = dir / "program",
            .plain_http_on_loopback = true};
  }

  // The size defaults to kNewProgram's length whatever `url` serves, so a test with another
  // package passes its own, or a wrong one on purpose.
  static std::string manifest(const std::string& version, const std::string& url,
                              const std::string& signature, std::size_t size = kNewProgram.size()) {
    return json{{"version", version},     {"date", "2026-12-01T10:00:00Z"},
                {"notes", "Corrections"}, {"url", url},
                {"size", size},           {"signature", signature}}
        .dump();
  }

  // Publishes `package` on the first endpoint under a manifest claiming `version`.
  void publish(const std::string& version, const std::string& package,
               const std::string& signature) {
    // The size is taken from the package and so agrees with it, but the version is only the
    // manifest's claim: the signature's comment may name another.
    server.answer("/pkg", {200, package});
    server.answer("/a/linux-x86_64/1.1.3",
                  {200, manifest(version, server.base() + "/pkg", signature, package.size())});
  }

  // The comment is covered by the signature and names program, version and platform, which the
  // updater holds against the manifest and its own settings. `prehashed` chooses between two forms
  // of signature, and both must be accepted.
  std::string signed_as(const std::string& comment, const std::string& package = kNewProgram,
                        bool prehashed = true) {
    return signer.sign(bytes_of(package), comment, prehashed);
  }
};

TEST_F(UpdaterTest, NoUpdateIsAnAnswerNotAnError) {
  Updater updater(settings());
  // An empty 204 is a full answer, so the second endpoint is not asked.
  server.answer("/a/linux-x86_64/1.1.3", {204, ""});
  EXPECT_EQ(updater.check(), std::nullopt);

  // Same or older versions are "nothing new": a downgrade is never offered.
  for (const char* version : {"1.1.3", "1.0.0", "1.1.3-rc.1"}) {
    // The signature names 1.2.0, yet nothing is offered: at this stage the manifest's version
    // decides. 1.1.3-rc.1 is a pre-release and ranks below 1.1.3.
    publish(version, kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
    EXPECT_EQ(updater.check(), std::nullopt) << version;
  }
  // "Nothing new" ends the search: neither the other endpoint nor the package is requested.
  for (const auto& path : server.requests()) EXPECT_EQ(path, "/a/linux-x86_64/1.1.3");
}

TEST_F(UpdaterTest, FindsANewerVersion) {
  Updater updater(settings());
  publish("1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
  const auto found = updater.check();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->version, "1.2.0");
  // Comes from the settings; the manifest has no such field.
  EXPECT_EQ(found->current_version, "1.1.3");
  EXPECT_EQ(found->date, "2026-12-01T10:00:00Z");
  // The manifest's `notes` under another name.
  EXPECT_EQ(found->body, "Corrections");
}

TEST_F(UpdaterTest, TriesTheSecondEndpointWhenTheFirstFails) {
  std::string closed;
  {
    // Destroyed at the end of the block, which leaves an address where nothing listens any more.
    LoopbackServer gone;
    closed = gone.base();
  }
  // A signature that could not verify will do here, since check does not test it; that is left to
  // the install.
  server.answer("/b/linux/x86_64/1.1.3",
                {200, manifest("1.2.0", server.base() + "/pkg", "untrusted comment: x\n")});
  server.answer("/a/linux-x86_64/1.1.3", {500, "oops"});

  // Two ways to fail, no connection at all and a 500 answer; either must lead on to /b/.
  for (const auto& first : {closed + "/a/{{target}}-{{arch}}/{{current_version}}",
                            server.base() + "/a/{{target}}-{{arch}}/{{current_version}}"}) {
    Updater updater(
        settings({first, server.base() + "/b/{{target}}/{{arch}}/{{current_version}}"}));
    const auto found = updater.check();
    ASSERT_TRUE(found) << first;
    EXPECT_EQ(found->version, "1.2.0");
  }

  // With both endpoints failing, the error comes from the last one tried: no answer was set for
  // /missing, so the server says 404.
  Updater nowhere(settings({closed + "/a", server.base() + "/missing"}));
  try {
    nowhere.check();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("HTTP status 404"), std::string::npos) << e.what();
  }
}

TEST_F(UpdaterTest, AMalformedManifestIsAnError) {
  // A single endpoint, so that no failure of a second one can take the place of the manifest's
  // error.
  Updater updater(settings({server.base() + "/a/{{target}}-{{arch}}/{{current_version}}"}));
  // From the fifth body on only the size is wrong: missing, text, negative, zero, then fractional.
  // It must be a positive whole number because the download is held to it.
  for (const char* body :
       {"not json", R"({"version":"1.2.0"})",
        R"({"version":"latest","url":"https://x","size":1,"signature":"x"})",
        R"({"version":"1.2.0","url":"file:///bin/sh","size":1,"signature":"x"})",
        R"({"version":"1.2.0","url":"https://x/p","signature":"x"})",
        R"({"version":"1.2.0","url":"https://x/p","size":"12","signature":"x"})",
        R"({"version":"1.2.0","url":"https://x/p","size":-12,"signature":"x"})",
        R"({"version":"1.2.0","url":"https://x/p","size":0,"signature":"x"})",
        R"({"version":"1.2.0","url":"https://x/p","size":12.5,"signature":"x"})"}) {
    server.answer("/a/linux-x86_64/1.1.3", {200, body});
    EXPECT_THROW(updater.check(), std::runtime_error) << body;
  }
}

TEST_F(UpdaterTest, DownloadsVerifiesAndInstallsWithProgress) {
  for (bool prehashed : {true, false}) {
    // Put back for the second round: the first has replaced it, and the content check would then
    // pass without an install.
    testing::write_text(dir / "program", "old program");
    Updater updater(settings());
    publish("1.2.0", kNewProgram,
            signed_as("zevozad-tolmar 1.2.0 linux-x86_64", kNewProgram, prehashed));
    const auto found = updater.check();
    ASSERT_TRUE(found);

    std::vector<DownloadEvent> events;
    updater.download_and_install(found->rid, [&](const DownloadEvent& e) { events.push_back(e); });

    EXPECT_EQ(testing::read_text(dir / "program"), kNewProgram);
    // The bytes arrive over HTTP without a file mode, so the install has to see to the execute
    // bit; without it the program could not be started again.
    EXPECT_EQ(fs::status(dir / "program").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    // At the least Started, one Progress and Finished. The lines below rely on this, as front and
    // back need events to exist.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().to_json(),
              nlohmann::ordered_json::parse(R"({"event":"Started","data":{"contentLength":)" +
                                            std::to_string(kNewProgram.size()) + "}}"));
    std::size_t received = 0;
    // Covers what lies between the first and the last event. Chunk lengths are increments and not
    // running totals, so together they must give the package's size.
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
  // 1 MiB, which makes 1048576 / 65536 = 16 steps of 64 KiB.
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
  // More than one, so progress is reported on the way and not just at the end.
  EXPECT_GE(progress_events, 2u);
  // The 16 full steps, with room for one more that carries a remainder.
  EXPECT_LE(progress_events, 17u);  // 64 KiB steps, not one per network read
  EXPECT_EQ(fs::file_size(dir / "program"), big.size());
}

// SHA-256 of a file, in hex.
std::string file_hash(const fs::path& file) {
  const std::string bytes = testing::read_text(file);
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size());
  // Two digits for each of the 32 bytes and one place for the zero that sodium_bin2hex writes at
  // the end, 65 in all. Dropping that zero afterwards leaves the 64 digits.
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  hex.pop_back();
  return hex;
}

// Every way an update channel (or someone between it and the program) can offer what must not be
// installed. Each is tried on a fresh updater; the installed program's hash must not move.
TEST_F(UpdaterTest, AnAttackOnTheUpdateNeverInstalls) {
  TestSigner stranger;
  // Same machine, another port. It must count as another host and, by the end, have had no request
  // at all.
  LoopbackServer elsewhere;
  // Valid for kNewProgram as version 1.2.0, so a case that uses it unchanged is refused for the
  // one thing it gets wrong elsewhere.
  const std::string good_sig = signed_as("zevozad-tolmar 1.2.0 linux-x86_64");
  const std::string pkg = server.base() + "/pkg";
  // Where an attempt must stop: no offer and no error, an error from check, or an offer whose
  // download or install then fails.
  enum class Refused { not_offered, at_check, at_install };
  struct Case {
    const char* name;
    std::function<void()> publish;
    Refused refused;
    // Part of the expected message, which shows that the intended check refused and not some other
    // one.
    std::string reason;
    bool release_build = false;  // no plain http even on this machine
  };
  auto serve_manifest = [&](const std::string& body) {
    server.answer("/a/linux-x86_64/1.1.3", {200, body});
  };
  // Unlike `publish`, this does not take the size from the package, so a case can make the
  // manifest lie about it.
  auto offer = [&](const std::string& package, const std::string& signature,
                   std::size_t size = kNewProgram.size()) {
    server.answer("/pkg", {200, package});
    serve_manifest(manifest("1.2.0", pkg, signature, size));
  };
  auto redirect = [&](const std::string& location) {
    // Hands back the publishing step for the table to run later. `location` is copied because the
    // caller's argument may be gone by then; the rest are the test's locals, which live on.
    return [&, location] {
      server.answer("/pkg", {302, "", {"Location: " + location}});
      // The genuine package waits behind the redirect on both servers, so an updater that followed
      // it would install without complaint and the case would fail.
      server.answer("/real", {200, kNewProgram});
      elsewhere.answer("/real", {200, kNewProgram});
      serve_manifest(manifest("1.2.0", pkg, good_sig));
    };
  };
  // What follows the last colon of the base address is the port, so this is the same server under
  // another name. Hosts are compared as written, not by where they lead.
  const std::string localhost_real =
      "http://localhost:" + server.base().substr(server.base().rfind(':') + 1) + "/real";
  // A good signature is not enough: the version and platform in its comment must fit as well. The
  // size cases are off by a single byte, and the last one names 512 MiB plus one, 536870913 bytes,
  // which check refuses before a download starts.
  const Case cases[] = {
      {"tampered package",
       [&] {
         std::string tampered = kNewProgram;
         tampered[tampered.find("1.2.0")] = '9';  // same length: only the signature can tell
         offer(tampered, good_sig);
       },
       Refused::at_install, "altered"},
      {"malformed signature", [&] { offer(kNewProgram, "untrusted comment: x\nAAAA\n"); },
       Refused::at_install, "malformed"},
      {"bad signature",
       [&] {
         std::string broken = good_sig;
         const auto line = broken.find('\n') + 1;  // the signature line's Base64
         // Four Base64 characters hold 3 bytes, so character 20 begins at byte 15. That is past
         // the 2-byte algorithm and 8-byte key id that open a minisign signature: the key still
         // matches and only the signature proper is wrong. Trading A for B keeps the text valid
         // Base64 of the same length.
         broken[line + 20] = broken[line + 20] == 'A' ? 'B' : 'A';
         offer(kNewProgram, broken);
       },
       Refused::at_install, ""},
      {"signed by another key",
       [&] {
         // Package, comment and version are all as they should be; only the key differs.
         offer(kNewProgram,
               stranger.sign(bytes_of(kNewProgram), "zevozad-tolmar 1.2.0 linux-x86_64"));
       },
       Refused::at_install, "another key"},
      // A validly signed old package offered as the new version.
      {"downgrade under a newer manifest",
       [&] { offer(kNewProgram, signed_as("zevozad-tolmar 1.0.0 linux-x86_64")); },
       Refused::at_install, "signed as version 1.0.0"},
      {"downgrade manifest",
       [&] {
         server.answer("/pkg", {200, kNewProgram});
         // Manifest and signature agree here, but on a version older than 1.1.3, so check has
         // nothing to offer and raises no error.
         serve_manifest(manifest("1.0.0", pkg, signed_as("zevozad-tolmar 1.0.0 linux-x86_64")));
       },
       Refused::not_offered, ""},
      {"replayed older manifest",
       [&] {
         server.answer("/pkg", {200, kNewProgram});
         // An equal version is no offer either, even with a signature that fits it.
         serve_manifest(manifest("1.1.3", pkg, signed_as("zevozad-tolmar 1.1.3 linux-x86_64")));
       },
       Refused::not_offered, ""},
      {"package for another platform",
       [&] { offer(kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-aarch64")); },
       Refused::at_install, "signed for linux-aarch64"},
      {"comment without version",
       [&] { offer(kNewProgram, signed_as("timestamp:1700000000\tfile:zevozad-tolmar")); },
       Refused::at_install, "does not name"},
      {"manifest pointing to http:",
       [&] { serve_manifest(manifest("1.2.0", "http://updates.example.org/pkg", good_sig)); },
       Refused::at_check, "the package address http://updates.example.org/pkg is not https"},
      {"manifest pointing to http: on this machine, in a release build",
       [&] { offer(kNewProgram, good_sig); }, Refused::at_check, "is not https", true},
      {"redirect off the update host, by name", redirect(localhost_real), Refused::at_install,
       "redirects off its host, to " + localhost_real},
      {"redirect off the update host, to another port", redirect(elsewhere.base() + "/real"),
       Refused::at_install, "redirects off its host"},
      {"redirect to a file", redirect("file:///etc/passwd"), Refused::at_install,
       "redirects off its host"},
      {"package larger than the manifest says",
       [&] { offer(kNewProgram, good_sig, kNewProgram.size() - 1); }, Refused::at_install,
       "is larger than the " + std::to_string(kNewProgram.size() - 1) +
           " bytes its manifest names"},
      {"package larger than the manifest says, its length not announced",
       [&] {
         offer(kNewProgram, good_sig, kNewProgram.size() - 1);
         // Replaces the answer `offer` has just set by one that announces no length, so the limit
         // has to be kept while the bytes come in and cannot rest on a header.
         server.answer("/pkg", {200, kNewProgram, {}, true});
       },
       Refused::at_install, "is larger than the"},
      {"package shorter than the manifest says",
       [&] { offer(kNewProgram, good_sig, kNewProgram.size() + 1); }, Refused::at_install,
       "is " + std::to_string(kNewProgram.size()) + " bytes, its manifest names"},
      {"manifest naming a package beyond the size allowed",
       [&] { offer(kNewProgram, good_sig, (std::size_t{512} << 20) + 1); }, Refused::at_check,
       "is larger than the"},
  };
  // Taken once before the first case and compared after each, so a change is pinned to the case
  // that made it.
  const std::string before = file_hash(dir / "program");
  int tried = 0, refused = 0, installed = 0;
  for (const auto& c : cases) {
    ++tried;
    // A new copy each time, so that one case's `release_build` does not carry over to the next.
    auto s = settings();
    s.plain_http_on_loopback = !c.release_build;
    Updater updater(s);
    c.publish();
    // The server's list grows across all cases; only the entries from this index on belong to the
    // current one.
    const auto requests_before = server.requests().size();
    std::vector<std::string> events;
    std::string error = "<no error>";
    std::optional<UpdateInfo> found;
    try {
      found = updater.check();
      if (found)
        updater.download_and_install(found->rid,
                                     [&](const DownloadEvent& e) { events.push_back(e.event); });
      // Reached only when nothing threw, so an offer at this point means that the update went in.
      if (found) ++installed;
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    // An error and a missing offer both count as a refusal.
    if (!found || error != "<no error>") ++refused;
    switch (c.refused) {
      case Refused::not_offered:
        EXPECT_FALSE(found) << c.name;
        EXPECT_EQ(error, "<no error>") << c.name;
        break;
      case Refused::at_check:
        EXPECT_FALSE(found) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Refused before the package was asked for.
        for (auto i = requests_before; i < server.requests().size(); ++i)
          EXPECT_NE(server.requests()[i], "/pkg") << c.name;
        break;
      case Refused::at_install:
        // ASSERT and not EXPECT, because `found` is dereferenced further down.
        ASSERT_TRUE(found) << c.name << ": " << error;
        EXPECT_NE(error, "<no error>") << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // A failed attempt must leave nothing behind under its rid that a separate install call
        // could still pick up.
        EXPECT_THROW(updater.install(found->rid), std::runtime_error) << c.name;
        break;
    }
    EXPECT_EQ(file_hash(dir / "program"), before) << c.name;
    // This holds even where all the bytes arrived and only the signature was wrong, so Finished
    // has to wait for the verification.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Finished"), 0) << c.name;
  }
  // Nothing but the program was ever written beside it; nothing was fetched off the host.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
  EXPECT_TRUE(elsewhere.requests().empty());
  // The package behind the redirects was on offer here too and must not have been asked for.
  for (const auto& path : server.requests()) EXPECT_NE(path, "/real");
  EXPECT_EQ(installed, 0);
  // With `installed` at zero, this shows that no case slipped through uncounted.
  EXPECT_EQ(refused, tried);
  std::cout << "update attacks: tried " << tried << ", refused " << refused << ", installed "
            << installed << std::endl;
}

// A redirect that stays on the package's host is followed.
TEST_F(UpdaterTest, ARedirectOnThePackagesHostIsFollowed) {
  Updater updater(settings());
  publish("1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
  // A relative Location is resolved against the package's own address and so stays on its host.
  // Size and signature still fit, as the same bytes come from the new path.
  server.answer("/pkg", {302, "", {"Location: /files/real"}});
  server.answer("/files/real", {200, kNewProgram});
  const auto found = updater.check();
  ASSERT_TRUE(found);
  // Progress is optional: the install runs without a callback.
  updater.download_and_install(found->rid, nullptr);
  EXPECT_EQ(testing::read_text(dir / "program"), kNewProgram);
}

TEST_F(UpdaterTest, DownloadFailuresAreErrors) {
  Updater updater(settings());
  publish("1.2.0", kNewProgram, signed_as("zevozad-tolmar 1.2.0 linux-x86_64"));
  const auto found = updater.check();
  ASSERT_TRUE(found);
  // Changed after check, so the update is known and only its package is missing.
  server.answer("/pkg", {404, "gone"});
  std::vector<DownloadEvent> events;
  EXPECT_THROW(updater.download_and_install(found->rid,
                                            [&](const DownloadEvent& e) { events.push_back(e); }),
               std::runtime_error);
  EXPECT_TRUE(events.empty());  // an error page is no progress
  // An rid that check did not hand out must throw, and must not fall back on the update that is
  // known.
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
  // The shell's status is non-zero when the command is not found; the test is then skipped, as
  // minisign is an outside tool.
  if (std::system("command -v minisign >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "minisign is not installed";
  TempDir dir;
  LoopbackServer server;
  testing::write_text(dir / "built", kReleaseProgram);
  testing::write_text(dir / "installed", "old");
  const std::string d = dir.path().string();
  const std::string script = std::string(TOLMAR_SOURCE_DIR) + "/tools/pack-release/pack-release.sh";
  // The steps are joined with &&, so a failure in any of them gives a non-zero status. With -W the
  // key has no password and minisign does not stop to ask for one.
  const std::string command = "cd " + d +
                              " && minisign -G -W -p key.pub -s key.sec >/dev/null && " + script +
                              " --program built --version 1.2.0 --arch x86_64 --secret-key key.sec"
                              " --public-key key.pub --base-url " +
                              server.base() + "/files --out dist --notes 'Notes' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string name = "zevozad-tolmar-1.2.0-linux-x86_64";
  // The tool built the manifest's package address from --base-url, so the package has to be served
  // under /files/ by its own name.
  server.answer("/files/" + name, {200, testing::read_text(dir / "dist" / name)});
  server.answer("/linux/x86_64/1.1.3", {200, testing::read_text(dir / "dist" / (name + ".json"))});

  // The public key is passed as the text of the file minisign wrote, so the updater has to accept
  // that form as it stands.
  Updater updater({.endpoints = {server.base() + "/{{target}}/{{arch}}/{{current_version}}"},
                   .pubkey = testing::read_text(dir / "key.pub"),
                   .current_version = "1.1.3",
                   .arch = "x86_64",
                   .install_path = dir / "installed",
                   .plain_http_on_loopback = true});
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
  // One key pair serves all the cases, since only the program changes between them.
  ASSERT_EQ(
      std::system(("cd " + d + " && minisign -G -W -p key.pub -s key.sec >/dev/null").c_str()), 0);
  using namespace std::string_literals;
  // In the cases the kind follows directly and, except in the case without a marker, a zero byte
  // ends it, as in a string inside a binary.
  const std::string marker = "zevozad-tolmar build kind: ";
  struct Case {
    const char* name;
    std::string program;
    const char* reason;  // empty: packed
  };
  // The `s` suffix keeps what follows a \0, which a plain literal would lose on its way into
  // std::string. "\x7f" stands apart from "ELF" because E is a hex digit and would be read as part
  // of the escape. With both markers present, the developer one decides.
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
    // A folder left by an earlier case would let a packing that wrote nothing pass, and would make
    // a proper refusal look as if it had written something.
    std::filesystem::remove_all(dir / "dist");
    testing::write_text(dir / "program", c.program);
    // Both output streams go to out.txt, so the reason is found whichever one the script uses.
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
      // Not even the folder may exist, so a refused build leaves nothing that could be published
      // by mistake.
      EXPECT_FALSE(std::filesystem::exists(dir / "dist")) << c.name << ": something was written";
    }
  }
}

}  // namespace
}  // namespace tolmar
