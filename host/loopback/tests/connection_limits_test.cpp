// The loopback server against local programs that hold its connections: real sockets on
// 127.0.0.1, in bounded loops that end on a deadline.
#include <arpa/inet.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_thread.hpp"
#include "core/unique_fd.hpp"
#include "core/user_dirs.hpp"
#include "loopback/loopback_server.hpp"
#include "raw_http.hpp"

namespace tolmar {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void pump_pending() {
  for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

// A connection to the server that has sent `sent` and then says nothing. A small
// `receive_buffer` makes the server wait for the reader.
UniqueFd quiet_client(int port, const std::string& sent, int receive_buffer = 0) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return fd;
  if (receive_buffer > 0)
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS)
    return UniqueFd(-1);
  // The server accepts on this thread's main loop: run it until the connection is up.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    pump_pending();
    pollfd ready{fd.get(), POLLOUT, 0};
    if (::poll(&ready, 1, 5) == 1) break;
    if (Clock::now() > deadline) return UniqueFd(-1);
  }
  int error = 0;
  socklen_t size = sizeof error;
  ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size);
  if (error != 0) return UniqueFd(-1);
  if (!sent.empty() && ::send(fd.get(), sent.data(), sent.size(), MSG_NOSIGNAL) < 0)
    return UniqueFd(-1);
  pump_pending();
  return fd;
}

// Whether the server has ended the connection: whatever it answered read, then the end.
bool closed_by_server(int fd) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n < 0) return errno == ECONNRESET || errno == EPIPE;
  }
}

class LoopbackLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tolmar-limits-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    ::setenv("HOME", root_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / ".config").c_str(), 1);
    ::unsetenv("XDG_DOWNLOAD_DIR");
    const fs::path downloads = user_dirs("test.tolmar")->download;
    fs::create_directories(downloads / "Aurenttolmar");
    std::ofstream(downloads / "Aurenttolmar/kept.mp3", std::ios::binary) << kept_;
    std::string error;
    server_ = LoopbackServer::start(downloads, error);
    ASSERT_TRUE(server_) << error;
    const std::string base = server_->base_url();
    const std::string prefix = "http://127.0.0.1:";
    port_ = std::stoi(base.substr(prefix.size()));
    token_path_ = base.substr(base.find('/', prefix.size()));
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }

  fs::path root_;
  std::string kept_ = std::string(300 * 1024, 'k');
  std::unique_ptr<LoopbackServer> server_;
  int port_ = 0;
  std::string token_path_;
};

// A program's descriptors as a desktop session gives them, with room for the clients here.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t soft) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min(soft, saved_.rlim_max);
    ok_ = lowered.rlim_cur == soft && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
  }
  ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  bool ok_ = false;
};

TEST_F(LoopbackLimitsTest, AThousandIdleConnectionsLeaveTheKeptFilesServed) {
  constexpr int kIdle = 1100;
  // The clients' 1,100 descriptors and room for the server's own: not for 1,100 more.
  const DescriptorLimit limit(kIdle + 300);
  if (!limit.ok()) GTEST_SKIP() << "cannot set the descriptor limit here";
  std::vector<UniqueFd> idle;
  idle.reserve(kIdle);
  for (int i = 0; i < kIdle; ++i) {
    UniqueFd fd = quiet_client(port_, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    if (fd.get() < 0) {
      ADD_FAILURE() << "connection " << i << " was never taken";
      break;
    }
    idle.push_back(std::move(fd));
  }
  const auto reply = testing::raw_request(port_, "GET", token_path_ + "Aurenttolmar/kept.mp3");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, kept_);
  // Beyond the cap, the longest-waiting connections were closed to make room.
  pump_main_until([] { return false; }, 200);
  int closed = 0;
  for (const UniqueFd& fd : idle) closed += closed_by_server(fd.get()) ? 1 : 0;
  EXPECT_GE(closed, kIdle - static_cast<int>(ConnectionLimits{}.max_connections));
}

TEST_F(LoopbackLimitsTest, SilentHalfSentAndIdleConnectionsAreClosedWithinSeconds) {
  const std::string half_sent = "GET " + token_path_ + "Aurenttolmar/kept.mp3 HTTP/1.1\r\nHo";
  const std::string answered = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";  // then kept open
  for (const std::string& sent : {std::string(), half_sent, answered}) {
    SCOPED_TRACE(sent.empty() ? "nothing sent" : sent);
    const UniqueFd fd = quiet_client(port_, sent);
    ASSERT_GE(fd.get(), 0);
    EXPECT_TRUE(pump_main_until([&] { return closed_by_server(fd.get()); }, 30000))
        << "the connection is still open";
  }
}

TEST_F(LoopbackLimitsTest, AnAnswerReadSlowlyIsNotCut) {
  std::string error;
  // A short wait, so the reader below pauses well past it.
  server_ = LoopbackServer::start(user_dirs("test.tolmar")->download, error,
                                  ConnectionLimits{.request_wait = std::chrono::milliseconds(200)});
  ASSERT_TRUE(server_) << error;
  const std::string base = server_->base_url();
  const int port = std::stoi(base.substr(std::string("http://127.0.0.1:").size()));
  const std::string path = base.substr(base.find('/', 17)) + "Aurenttolmar/kept.mp3";
  const UniqueFd fd = quiet_client(
      port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", 4096);
  ASSERT_GE(fd.get(), 0);
  std::string received;
  char buffer[8192];
  bool ended = false;
  const auto pause_until = Clock::now() + std::chrono::milliseconds(1000);
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!ended && Clock::now() < deadline) {
    pump_pending();
    // The first piece, then a pause of five waits, then the rest.
    if (!received.empty() && Clock::now() < pause_until) {
      g_usleep(10000);
      continue;
    }
    const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    if (n == 0) ended = true;
    if (n < 0 && errno != EAGAIN) break;
    if (n < 0) g_usleep(1000);
  }
  ASSERT_TRUE(ended) << "the answer never ended";
  const auto body = received.find("\r\n\r\n");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(received.substr(body + 4), kept_);
}

}  // namespace
}  // namespace tolmar
