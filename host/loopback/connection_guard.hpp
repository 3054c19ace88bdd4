// Keeps the loopback server's descriptors for the page: any local program can connect to it, and
// a thousand idle connections would otherwise take the host to its descriptor limit, after which
// no kept file opens. A connection may wait for its request (or the next one) only a few seconds,
// and a request's headers and body must keep coming; at the cap a new connection closes the one
// that has waited longest for a request, or is itself closed when all are busy answering.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

typedef struct _SoupServer SoupServer;

namespace tolmar {

struct ConnectionLimits {
  std::size_t max_connections = 64;
  std::chrono::milliseconds request_wait{5000};  // for the headers, and between body pieces
};

class ConnectionGuard {
 public:
  ConnectionGuard(SoupServer* server, ConnectionLimits limits);
  ~ConnectionGuard();
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolmar
