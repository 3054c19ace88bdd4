// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, one connection at a
// time, stopped by its destructor.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tolmar::testing {

// The constructor binds the socket and starts one thread, which accepts, reads, answers and closes
// each connection before it takes the next. Tests call answer() and requests() from their own
// thread while serve() runs, so mutex_ guards both containers. fd_ and port_ are set before the
// thread starts and stay as they are, so they need no lock.
class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::string> headers = {};  // e.g. "Location: …"
    bool no_length = false;                 // the body ends when the connection closes
  };

  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 16) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Port 0 let the kernel pick a free port. getsockname wrote the chosen one into addr, and
    // base() builds its address from it.
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // The flag must be set before the join, or serve() would loop on. The socket is closed last
    // because the thread still polls it until then.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The timeout of 50 ms is what lets an idle loop look at stop_ again.
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      handle(client);
      ::close(client);
    }
  }

  void handle(int client) {
    std::string request;
    char buf[4096];
    // The head may arrive in several pieces, so the whole text so far is searched each time. A
    // request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // For "GET /a HTTP/1.1", start is 4 and the path is "/a". A query string would stay part of
    // it.
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Answer a{404, "not found"};
    {
      // The answer is copied under the lock, so a test can replace it while this one is being
      // sent.
      std::lock_guard lock(mutex_);
      requests_.push_back(path);
      if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n";
    // Without a length, the client learns the end of the body from the closed connection.
    if (a.status != 204 && !a.no_length)
      head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    for (const auto& header : a.headers) head += header + "\r\n";
    head += "\r\n";
    const std::string out = head + (a.status == 204 ? "" : a.body);
    std::size_t sent = 0;
    // send may take only part of the data. MSG_NOSIGNAL turns a client that has gone away into an
    // error here, where SIGPIPE would end the test program.
    while (sent < out.size()) {
      const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace tolmar::testing
