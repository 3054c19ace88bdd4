/*
 * Runs a small HTTP server on the loopback address, with handlers that can send slowly, stall,
 * stop short or announce a false length. One thread accepts connections and gives each its own
 * thread, which reads one request, looks up the handler by path and closes the connection
 * afterwards. Routes, recorded requests, gates and open descriptors are shared under one mutex,
 * which is not held while a handler runs. The destructor has to wake every blocked thread before
 * it can join them.
 */
#include "http_test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace tolmar::testing {

// The flag stays set, so a thread that starts waiting afterwards passes at once.
void Gate::open() {
  {
    const std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

// Returns false if the limit runs out with the gate still closed. The predicate also covers
// spurious wake-ups.
bool Gate::wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return open_; });
}

bool HttpConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send() may take part of the data: if 3000 of 5000 bytes go out, the loop offers the other
    // 2000. MSG_NOSIGNAL turns a client that hung up into an error return, where SIGPIPE would end
    // the test process.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool HttpConnection::send_head(int status, const std::vector<std::string>& headers) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
  for (const auto& header : headers) head += header + "\r\n";
  head += "Connection: close\r\n\r\n";
  return send(head);
}

HttpTestServer::HttpTestServer() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() then writes the chosen port back into
  // `address`.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_fd_, 64) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Saved first, because close() may overwrite errno.
    const int error = errno;
    ::close(listen_fd_);
    throw std::system_error(error, std::generic_category(), "listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

// The order matters. Shutting the listening socket down wakes accept4, and joining the acceptor
// ensures that no connection is added later. Opening the gates and shutting the sockets down then
// frees handlers that are waiting, receiving or sending. The threads are joined without the mutex,
// since serve() needs it to finish.
HttpTestServer::~HttpTestServer() {
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);
  acceptor_.join();
  ::close(listen_fd_);
  std::list<std::thread> connections;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& gate : gates_) gate->open();
    for (const int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.join();
}

void HttpTestServer::route(const std::string& path, HttpHandler handler) {
  const std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

std::string HttpTestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::shared_ptr<Gate> HttpTestServer::make_gate() {
  auto gate = std::make_shared<Gate>();
  const std::lock_guard lock(mutex_);
  gates_.push_back(gate);
  // A gate made while the server is stopping may have missed the destructor's pass over the list,
  // so it is opened here.
  if (stopping_) gate->open();
  return gate;
}

std::vector<std::string> HttpTestServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void HttpTestServer::accept_loop() {
  while (!stopping_) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // shut down
    }
    const std::lock_guard lock(mutex_);
    // Checked again because the server may have begun stopping while accept4 was returning.
    if (stopping_) {
      ::close(fd);
      return;
    }
    open_fds_.push_back(fd);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void HttpTestServer::serve(int fd) {
  std::string request;
  char buffer[4096];
  // Stops at the blank line that ends the headers, or at 64 KiB if none comes. A request without
  // that line gets no handler and is answered with 404.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  HttpHandler handler;
  if (request.find("\r\n\r\n") != std::string::npos) {
    // For "GET /a.mp3 HTTP/1.1" the path starts at 4 and the next space is at 10, which gives the
    // six characters "/a.mp3". A query string would count as part of the path.
    const auto path_start = request.find(' ') + 1;
    const auto path = request.substr(path_start, request.find(' ', path_start) - path_start);
    const std::lock_guard lock(mutex_);
    requests_.push_back(request.substr(0, request.find("\r\n\r\n")));
    // The handler is copied, so replacing the route while it runs does not affect it.
    if (const auto it = routes_.find(path); it != routes_.end()) handler = it->second;
  }
  HttpConnection connection(fd, request);
  if (handler) {
    handler(connection);
  } else {
    connection.send_head(404, {"Content-Length: 0"});
  }
  // Closing and erasing happen under one lock; otherwise the destructor could shut down a number
  // the system had already given to another descriptor.
  const std::lock_guard lock(mutex_);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
  open_fds_.erase(std::find(open_fds_.begin(), open_fds_.end(), fd));
}

// `piece` must be above zero or the loop does not advance. A body of 2500 bytes with pieces of
// 1000 goes out as 1000, 1000 and 500, with two pauses between them.
HttpHandler fixed_body(std::string body, std::size_t piece, std::chrono::milliseconds pause) {
  return [body = std::move(body), piece, pause](HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: " + std::to_string(body.size())})) return;
    for (std::size_t at = 0; at < body.size(); at += piece) {
      if (at > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
      if (!c.send(std::string_view(body).substr(at, piece))) return;
    }
  };
}

HttpHandler chunked_body(std::string body, std::size_t piece, std::chrono::milliseconds pause) {
  return [body = std::move(body), piece, pause](HttpConnection& c) {
    if (!c.send_head(200, {"Transfer-Encoding: chunked"})) return;
    char size_line[32];
    for (std::size_t at = 0; at < body.size(); at += piece) {
      if (at > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
      const auto part = std::string_view(body).substr(at, piece);
      // Chunk sizes are hexadecimal: a piece of 4096 bytes is announced as "1000". The zero-sized
      // chunk after the loop marks the end.
      std::snprintf(size_line, sizeof size_line, "%zx\r\n", part.size());
      if (!c.send(std::string(size_line) + std::string(part) + "\r\n")) return;
    }
    c.send("0\r\n\r\n");
  };
}

HttpHandler status_only(int status) {
  return [status](HttpConnection& c) {
    const std::string body = "status " + std::to_string(status);
    c.send_head(status, {"Content-Length: " + std::to_string(body.size())});
    c.send(body);
  };
}

HttpHandler redirect_to(std::string location, int status) {
  return [location = std::move(location), status](HttpConnection& c) {
    c.send_head(status, {"Location: " + location, "Content-Length: 0"});
  };
}

HttpHandler stall_after(std::string body, std::size_t first, std::shared_ptr<Gate> gate) {
  return [body = std::move(body), first, gate = std::move(gate)](HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: " + std::to_string(body.size())})) return;
    if (!c.send(std::string_view(body).substr(0, first))) return;
    // The result is ignored, so the rest is sent whether the gate opened or the wait ran out.
    gate->wait();
    c.send(std::string_view(body).substr(first));
  };
}

// Announces the whole body but sends `first` bytes; serve() then closes the connection, which the
// client sees as an early end.
HttpHandler cut_after(std::string body, std::size_t first) {
  return [body = std::move(body), first](HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: " + std::to_string(body.size())})) return;
    c.send(std::string_view(body).substr(0, first));
  };
}

// The announced length is independent of what is sent, so a huge claim costs no memory here.
HttpHandler claims_length(std::uint64_t length, std::string body) {
  return [length, body = std::move(body)](HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: " + std::to_string(length)})) return;
    c.send(body);
  };
}

std::string pattern_bytes(std::size_t size) {
  std::string out(size, '\0');
  // The same size gives the same bytes on every call, starting 0, 131, 6. The i / 251 term shifts
  // the values by one every 251 bytes, so the data does not simply repeat every 256 and a
  // misplaced block shows up in a comparison.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return out;
}

}  // namespace tolmar::testing
