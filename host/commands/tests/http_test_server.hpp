// A small HTTP/1.1 server on 127.0.0.1 for download tests and benchmarks. Each path has its own
// behaviour (a handler that writes the raw response); every connection gets its own thread and
// closes after one response. Destruction opens every gate, cuts every connection and joins.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tolmar::testing {

// A point where a handler waits until the test lets it go on.
class Gate {
 public:
  void open();
  // True when opened; false when `limit` passed first.
  bool wait(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

class HttpConnection {
 public:
  HttpConnection(int fd, std::string request) : fd_(fd), request_(std::move(request)) {}
  const std::string& request() const { return request_; }  // request line and headers
  // False once the client has gone away.
  bool send(std::string_view bytes);
  bool send_head(int status, const std::vector<std::string>& headers);

 private:
  int fd_;
  std::string request_;
};

using HttpHandler = std::function<void(HttpConnection&)>;

class HttpTestServer {
 public:
  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void route(const std::string& path, HttpHandler handler);
  std::string url(std::string_view path) const;
  std::uint16_t port() const { return port_; }
  // A gate that the server also opens when it stops, so no handler outlives it.
  std::shared_ptr<Gate> make_gate();
  // Requests received so far (request line and headers), in arrival order.
  std::vector<std::string> requests() const;

 private:
  void accept_loop();
  void serve(int fd);

  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, HttpHandler> routes_;
  std::vector<std::shared_ptr<Gate>> gates_;
  std::vector<int> open_fds_;
  std::vector<std::string> requests_;
  std::list<std::thread> connections_;
  std::thread acceptor_;
};

// Ready-made behaviours.
// Content-Length body sent in pieces of `piece` bytes with `pause` between them.
HttpHandler fixed_body(std::string body, std::size_t piece = 1 << 16,
                       std::chrono::milliseconds pause = {});
// Chunked transfer encoding (no length), one HTTP chunk per piece.
HttpHandler chunked_body(std::string body, std::size_t piece, std::chrono::milliseconds pause = {});
HttpHandler status_only(int status);
HttpHandler redirect_to(std::string location, int status = 302);
// Sends the head (with the full length) and the first `first` bytes, waits for `gate`, sends the
// rest.
HttpHandler stall_after(std::string body, std::size_t first, std::shared_ptr<Gate> gate);
// Declares the full length but sends only `first` bytes, then closes the connection.
HttpHandler cut_after(std::string body, std::size_t first);
// Declares `length` bytes (a claim the body need not meet), sends `body`, then closes.
HttpHandler claims_length(std::uint64_t length, std::string body);

// `size` bytes of a repeating, position-dependent pattern, so misplaced bytes show.
std::string pattern_bytes(std::size_t size);

}  // namespace tolmar::testing
