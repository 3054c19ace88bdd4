/*
 * Runs a real LoopbackServer over a temporary Downloads folder and checks its answers as raw HTTP.
 * Each server test gets a fresh folder, server, port and token from the fixture, and most requests
 * go through get(), which puts the token in front of the path. The server answers on the test's
 * own main loop, so it makes progress only while raw_request or abandoned_request turns that loop.
 * The path lookup and the content types are also called directly, without a request.
 */
#include "loopback/loopback_server.hpp"

#include <gtest/gtest.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/owned.hpp"
#include "core/user_dirs.hpp"
#include "loopback/download_file_lookup.hpp"
#include "loopback/media_types.hpp"
#include "raw_http.hpp"

namespace tolmar {
namespace {
namespace fs = std::filesystem;
using testing::raw_request;
using testing::RawReply;

// Bytes that show where they came from. i * 7 alone repeats every 256 bytes, and the i / 251 term
// breaks that up: byte 0 is 0, while byte 256 is (1792 + 1) & 0xff = 1. A range served from the
// wrong offset therefore doesn't pass for the right one just because it is off by 256.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

void write_file(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class LoopbackServerTest : public ::testing::Test {
 protected:
  // The order matters: the environment points into the temporary folder before user_dirs is asked
  // for the download folder, and the files and links exist before the server starts.
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/tolmar-media-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    ::setenv("HOME", root_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / ".config").c_str(), 1);
    ::unsetenv("XDG_DOWNLOAD_DIR");
    downloads_ = user_dirs("test.tolmar")->download;
    sermon_ = pattern(700 * 1024 + 13);  // several write chunks, odd tail
    write_file(downloads_ / "Aurenttolmar/Sermons/fr/fr/12_La_Foi.mp3", sermon_);
    write_file(downloads_ / "Aurenttolmar/Hymns/Chant été.m4a", "hymn");
    // Lies outside Downloads. Its content, "outside", is the word the refusal test looks for in
    // each reply.
    write_file(root_ / "secret.mp3", "outside");
    // One link leads out of Downloads and must be refused; the other points to a file within it
    // and must be followed.
    fs::create_symlink(root_ / "secret.mp3", downloads_ / "Aurenttolmar/escape.mp3");
    fs::create_symlink(downloads_ / "Aurenttolmar/Hymns/Chant été.m4a",
                       downloads_ / "Aurenttolmar/alias.m4a");

    std::string error;
    server_ = LoopbackServer::start(downloads_, error);
    ASSERT_TRUE(server_) << error;
    const std::string base = server_->base_url();
    const std::string prefix = "http://127.0.0.1:";
    ASSERT_EQ(base.substr(0, prefix.size()), prefix);
    // stoi stops at the slash after the port, so the token doesn't disturb it.
    port_ = std::stoi(base.substr(prefix.size()));
    token_path_ = base.substr(base.find('/', prefix.size()));  // "/TOKEN/"
  }
  // The server goes first, so that it is no longer serving the folder when the folder is deleted.
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }

  // `relative` is sent as given, so the caller percent-encodes it. `extra` holds complete header
  // lines, each with its own "\r\n".
  RawReply get(const std::string& relative, const std::string& extra = {}) {
    return raw_request(port_, "GET", token_path_ + relative, extra);
  }

  fs::path root_, downloads_;
  std::string sermon_;
  std::unique_ptr<LoopbackServer> server_;
  int port_ = 0;
  std::string token_path_;
};

constexpr const char* kSermon = "Aurenttolmar/Sermons/fr/fr/12_La_Foi.mp3";

TEST_F(LoopbackServerTest, ServesTheWholeFileWithItsType) {
  const RawReply reply = get(kSermon);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.header("content-type"), "audio/mpeg");
  EXPECT_EQ(reply.header("accept-ranges"), "bytes");
  EXPECT_EQ(reply.header("content-length"), std::to_string(sermon_.size()));
  EXPECT_TRUE(reply.body == sermon_) << "body differs; got " << reply.body.size() << " bytes";
}

TEST_F(LoopbackServerTest, AnswersRangesWithPartialContent) {
  const std::size_t size = sermon_.size();
  struct Case {
    std::string range;
    std::size_t first, last;
  };
  // The file has 700 * 1024 + 13 = 716813 bytes, so its last offset is 716812. The third case asks
  // from 716713 and gets 100 bytes; the suffix of 4096 starts at 712717.
  const Case cases[] = {
      {"bytes=0-1", 0, 1},
      {"bytes=300000-600000", 300000, 600000},
      {"bytes=" + std::to_string(size - 100) + "-", size - 100, size - 1},
      {"bytes=-4096", size - 4096, size - 1},
      {"bytes=10-", 10, size - 1},  // what a player asks after a seek: the rest, streamed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    const RawReply reply = get(kSermon, "Range: " + c.range + "\r\n");
    EXPECT_EQ(reply.status, 206);
    EXPECT_EQ(reply.header("content-range"), "bytes " + std::to_string(c.first) + "-" +
                                                 std::to_string(c.last) + "/" +
                                                 std::to_string(size));
    // Both ends are included, hence the + 1: "bytes=0-1" is two bytes long.
    EXPECT_EQ(reply.header("content-length"), std::to_string(c.last - c.first + 1));
    EXPECT_TRUE(reply.body == sermon_.substr(c.first, c.last - c.first + 1));
  }
}

TEST_F(LoopbackServerTest, RangeFromTheEndIsUnsatisfiable) {
  const RawReply reply = get(kSermon, "Range: bytes=" + std::to_string(sermon_.size()) + "-\r\n");
  EXPECT_EQ(reply.status, 416);
  EXPECT_EQ(reply.header("content-range"), "bytes */" + std::to_string(sermon_.size()));
  EXPECT_TRUE(reply.body.empty());
}

TEST_F(LoopbackServerTest, HeadGivesTheHeadersWithoutBody) {
  const RawReply reply = raw_request(port_, "HEAD", token_path_ + kSermon);
  EXPECT_EQ(reply.status, 200);
  // The length is that of the file a GET would send, although no body follows.
  EXPECT_EQ(reply.header("content-length"), std::to_string(sermon_.size()));
  EXPECT_EQ(reply.header("content-type"), "audio/mpeg");
  EXPECT_TRUE(reply.body.empty());
}

TEST_F(LoopbackServerTest, OnlyReadsAreAllowed) {
  for (const char* method : {"POST", "PUT", "DELETE"}) {
    SCOPED_TRACE(method);
    const RawReply reply =
        raw_request(port_, method, token_path_ + kSermon, "Content-Length: 0\r\n");
    EXPECT_EQ(reply.status, 405);
    EXPECT_TRUE(reply.body.empty());
  }
  // A refused DELETE must also have left the file in place.
  EXPECT_TRUE(fs::exists(downloads_ / kSermon));
}

TEST_F(LoopbackServerTest, DecodesEncodedNamesAndFollowsLinksThatStayInside) {
  // %20 is the space and %C3%A9 the two UTF-8 bytes of "é", so this names the "Chant été.m4a"
  // written in SetUp.
  const RawReply hymn = get("Aurenttolmar/Hymns/Chant%20%C3%A9t%C3%A9.m4a");
  EXPECT_EQ(hymn.status, 200);
  EXPECT_EQ(hymn.header("content-type"), "audio/mp4");
  EXPECT_EQ(hymn.body, "hymn");
  EXPECT_EQ(get("Aurenttolmar/alias.m4a").body, "hymn");
}

TEST_F(LoopbackServerTest, RefusesEverythingOutsideTheDownloadsFiles) {
  // libsoup answers some of these itself (400 for escapes it will not parse, dot segments
  // removed before we see them); what matters is that none is served.
  struct Case {
    std::string target;  // sent as is
    // Any of these passes. A single status stands where the answer must be exact, and the wider
    // set where libsoup may answer first.
    std::set<int> statuses;
  };
  const std::string t = token_path_;
  const std::set<int> refused = {400, 403, 404};
  // In the absolute case the leading %2F decodes to a slash. Appending such a path to a folder
  // with std::filesystem would discard the folder, so it has to be refused rather than joined.
  const Case cases[] = {
      {"/0123456789abcdef0123456789abcdef/" + std::string(kSermon), {404}},  // wrong token
      {"/" + std::string(kSermon), {404}},                                   // no token
      {t.substr(0, t.size() - 1), {404}},                                    // token alone
      {t + "../secret.mp3", refused},
      {t + "Aurenttolmar/../../secret.mp3", refused},
      {t + "%2e%2e/secret.mp3", refused},
      {t + "Aurenttolmar/%2E%2E%2F..%2Fsecret.mp3", refused},
      {t + "%2F" + (root_ / "secret.mp3").relative_path().string(), {403}},  // absolute
      {t + "Aurenttolmar/escape.mp3", {403}},                                // link leading out
      {t + "Aurenttolmar/Hymns", {403}},                                     // folder
      {t + "Aurenttolmar/missing.mp3", {404}},
      {t + "Aurenttolmar/Hymns/x%00.m4a", refused},  // encoded NUL
      {t + "Aurenttolmar/%zz.mp3", refused},         // broken escape
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const RawReply reply = raw_request(port_, "GET", c.target);
    EXPECT_TRUE(c.statuses.count(reply.status)) << "status " << reply.status;
    // Checked apart from the status, so that an error reply carrying the file's bytes would fail
    // too.
    EXPECT_EQ(reply.body.find("outside"), std::string::npos);
  }
}

// The lookup on its own, for the paths libsoup would otherwise clean up before it.
TEST_F(LoopbackServerTest, LookupRefusesEscapesBeforeTouchingTheDisk) {
  struct Case {
    const char* relative;
    LookupStatus status;
  };
  // Paths are relative to Downloads and still percent-encoded. Dot segments are forbidden whether
  // written plainly or encoded, as are folders and links leading out; an empty path, a missing
  // file and an encoded NUL count as not found.
  const Case cases[] = {
      {"Aurenttolmar/Sermons/fr/fr/12_La_Foi.mp3", LookupStatus::found},
      {"Aurenttolmar/Hymns/Chant%20%C3%A9t%C3%A9.m4a", LookupStatus::found},
      {"..%2Fsecret.mp3", LookupStatus::forbidden},
      {"%2e%2e/secret.mp3", LookupStatus::forbidden},
      {"Aurenttolmar/Hymns/..%2F..%2F..%2Fsecret.mp3", LookupStatus::forbidden},
      {"Aurenttolmar/Hymns/../alias.m4a", LookupStatus::forbidden},  // even when it stays in
      {"Aurenttolmar/escape.mp3", LookupStatus::forbidden},
      {"Aurenttolmar", LookupStatus::forbidden},
      {"", LookupStatus::not_found},
      {"nothing.mp3", LookupStatus::not_found},
      {"x%00", LookupStatus::not_found},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    EXPECT_EQ(find_download_file(downloads_, c.relative).status, c.status);
  }
  // A Downloads folder that doesn't exist is an ordinary miss, not an error.
  EXPECT_EQ(find_download_file(root_ / "absent", "a.mp3").status, LookupStatus::not_found);
}

TEST_F(LoopbackServerTest, OutlivesPlayersThatHangUpMidFile) {
  // Each client closes its socket after about 1000 bytes of a 700 KB answer, leaving the server in
  // the middle of writing. The range request afterwards shows that it still serves.
  for (int i = 0; i < 3; ++i) testing::abandoned_request(port_, token_path_ + kSermon, 1000);
  const RawReply reply = get(kSermon, "Range: bytes=5-9\r\n");
  EXPECT_EQ(reply.status, 206);
  EXPECT_EQ(reply.body, sermon_.substr(5, 5));
}

TEST_F(LoopbackServerTest, TokensDifferBetweenRuns) {
  std::string error;
  const auto other = LoopbackServer::start(downloads_, error);
  ASSERT_TRUE(other) << error;
  EXPECT_NE(other->base_url(), server_->base_url());
}

// Takes one route through its whole life: refused by the early handler, admitted, a handler that
// throws, and removal. `received` records what reached the body handler, so its size tells which
// requests got that far.
TEST_F(LoopbackServerTest, ARouteReadsBodiesItAdmitsOnlyAndSurvivesItsHandlersFaults) {
  std::vector<std::string> received;
  server_->add_route(
      "/in",
      [](SoupServerMessage* msg, const char*) {
        const char* key =
            soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "X-Key");
        // Setting a status here settles the answer as 403. Leaving it unset lets the body be read
        // and the second handler run.
        if (key == nullptr) soup_server_message_set_status(msg, SOUP_STATUS_FORBIDDEN, nullptr);
      },
      [&received](SoupServerMessage* msg, const char* path) {
        // The exception must not escape into the main loop: the server is expected to turn it into
        // the 500 checked below.
        if (std::string_view(path) == "/in/throw") throw std::runtime_error("handler fault");
        const GBytesPtr body(soup_message_body_flatten(soup_server_message_get_request_body(msg)));
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(body.get(), &size));
        // The size is passed along because the data of a GBytes is not NUL-terminated.
        received.emplace_back(data, size);
        soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
      });
  const std::string body = "bytes\xff\x00up";
  // raw_request adds no length of its own, so a request with a body has to state it here.
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  EXPECT_EQ(raw_request(port_, "POST", "/in/x", length, body).status, 403);
  EXPECT_TRUE(received.empty()) << "refused before the handler ran";
  EXPECT_EQ(raw_request(port_, "POST", "/in/x", length + "X-Key: 1\r\n", body).status, 200);
  EXPECT_EQ(received, std::vector<std::string>{body});
  EXPECT_EQ(raw_request(port_, "POST", "/in/throw", length + "X-Key: 1\r\n", body).status, 500);
  // The files are still served beside the route, and again without it.
  EXPECT_EQ(get(kSermon).status, 200);
  server_->remove_route("/in");
  // Back to the files' own handler, which takes GET and HEAD only.
  EXPECT_EQ(raw_request(port_, "POST", "/in/x", length + "X-Key: 1\r\n", body).status, 405);
  // Only the admitted request was recorded; the refused one, the one that threw and the one after
  // removal added nothing.
  EXPECT_EQ(received.size(), 1u);
}

// Covers an upper-case extension, and a name that ends in "pdf" without a dot and so has no
// extension.
TEST(MediaTypes, KnowsTheKeptKinds) {
  EXPECT_EQ(media_type_for("a/b.MP3"), "audio/mpeg");
  EXPECT_EQ(media_type_for("b.ogg"), "audio/ogg");
  EXPECT_EQ(media_type_for("b.wav"), "audio/wav");
  EXPECT_EQ(media_type_for("b.mp4"), "video/mp4");
  EXPECT_EQ(media_type_for("Planpdf"), "application/octet-stream");
}

}  // namespace
}  // namespace tolmar
