/*
 * Sends raw HTTP to a real UploadRoute on a loopback server and checks both the answer and what
 * reached the dispatcher. An admitted request passes the route's checks, has its body gathered,
 * and ends in the fixture's recording dispatcher, whose vectors a test reads once the answer is
 * back. That dispatcher replies inside dispatch(), so the route answers without pausing the
 * message.
 */
#include "shell/upload_route.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../loopback/tests/raw_http.hpp"

namespace tolmar {
namespace {

// Records what reaches the commands and answers at once with the body's length.
class RecordingDispatcher : public Dispatcher {
 public:
  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    cmds.push_back(cmd);
    this->args.push_back(args);
    // "(none)" tells a missing body from an empty one: the route hands over a Bytes even for zero
    // length, recorded as "".
    bodies.push_back(body ? std::string(body->data.begin(), body->data.end()) : "(none)");
    reply(Json{{"received", body ? body->data.size() : 0}});
  }
  std::vector<std::string> cmds, bodies;
  std::vector<nlohmann::json> args;
};

class UploadRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tolmar-upload-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    std::string error;
    server_ = LoopbackServer::start(root_, error);
    ASSERT_TRUE(server_) << error;
    route_ = std::make_unique<UploadRoute>(dispatcher_, "tok", *server_);
    const std::string prefix = "http://127.0.0.1:";
    // What follows the prefix looks like "40123/upload/"; stoi stops at the slash and gives 40123.
    port_ = std::stoi(route_->base_url().substr(prefix.size()));
  }
  void TearDown() override {
    // The route's destructor unregisters its prefix through its reference to the server, so it
    // must run while the server exists.
    route_.reset();
    server_.reset();
    std::filesystem::remove_all(root_);
  }

  testing::RawReply post(const std::string& body, const std::string& token = "tok") {
    return testing::raw_request(port_, "POST", "/upload/plugin%3Afs%7Cwrite_file",
                                "Origin: app://localhost\r\nX-Ipc-Token: " + token +
                                    "\r\nX-Ipc-Args: %7B%22path%22%3A%22a.bin%22%7D\r\n"
                                    "Content-Length: " +
                                    std::to_string(body.size()) + "\r\n",
                                body);
  }

  std::filesystem::path root_;
  RecordingDispatcher dispatcher_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<UploadRoute> route_;
  int port_ = 0;
};

TEST_F(UploadRouteTest, HandsTheCommandEveryByteOfTheBodyInOrder) {
  // Bodies that arrive in one piece, in many pieces with an odd tail, and not at all.
  std::string large(3 * 1024 * 1024 + 17, '\0');
  // Multiplying by 31 alone repeats every 256 bytes; adding i / 8191 shifts the pattern, so
  // misplaced pieces show. Byte 0 is 0, yet byte 8192 is 1.
  for (std::size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>((i * 31 + i / 8191) & 0xff);
  // The explicit 9 keeps the NUL byte and the "up" after it, which a plain C string would drop.
  for (const std::string& body : {std::string("bytes\xff\x00up", 9), large, std::string()}) {
    const auto reply = post(body);
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body, "{\"received\":" + std::to_string(body.size()) + "}");
    ASSERT_FALSE(dispatcher_.bodies.empty());
    EXPECT_TRUE(dispatcher_.bodies.back() == body) << "a body of " << body.size() << " bytes";
    EXPECT_EQ(dispatcher_.cmds.back(), "plugin:fs|write_file");
    EXPECT_EQ(dispatcher_.args.back(), (nlohmann::json{{"path", "a.bin"}}));
  }
}

TEST_F(UploadRouteTest, ARefusedUploadNeverReachesTheCommands) {
  EXPECT_EQ(post("secret", "wrong").status, 403);
  EXPECT_TRUE(dispatcher_.cmds.empty());
  // The next admitted body is whole, nothing of the refused one in it.
  EXPECT_EQ(post("next").status, 200);
  EXPECT_EQ(dispatcher_.bodies, std::vector<std::string>{"next"});
}

// Every upload from the page starts with a CORS preflight; its empty answer must not trip libsoup.
TEST_F(UploadRouteTest, AnswersThePagesPreflightWithoutAWarning) {
  int criticals = 0;
  const guint handler = g_log_set_handler(
      "libsoup", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
      +[](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
        ++*static_cast<int*>(count);
      },
      &criticals);
  // No token is sent, as a browser's preflight carries none: check() answers OPTIONS before it
  // looks at the token.
  const auto reply =
      testing::raw_request(port_, "OPTIONS", "/upload/plugin%3Afs%7Cwrite_file",
                           "Origin: app://localhost\r\nAccess-Control-Request-Method: POST\r\n"
                           "Access-Control-Request-Headers: x-ipc-args, x-ipc-token\r\n",
                           "");
  // The handler holds a pointer to the local count, so it must be gone before this test returns.
  g_log_remove_handler("libsoup", handler);
  EXPECT_EQ(reply.status, 204) << reply.body;
  EXPECT_EQ(criticals, 0);
  EXPECT_TRUE(dispatcher_.cmds.empty());
}

}  // namespace
}  // namespace tolmar
