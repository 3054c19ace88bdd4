// The host's HTTP server on 127.0.0.1: it lets the web view play kept files straight from disk,
// and carries other parts' routes on the same port (the page's uploads, shell/upload_route).
//
// WebKit's media stack needs a source that answers range requests: blob: addresses fail on long
// files and app:// is refused for media. Addresses look like
// http://127.0.0.1:PORT/TOKEN/<path under Downloads, percent-encoded>, where TOKEN is random per
// run so that other local programs cannot read the user's Downloads folder through us.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "loopback/connection_guard.hpp"

typedef struct _SoupServerMessage SoupServerMessage;

namespace tolmar {

class LoopbackServer {
 public:
  // Listens on 127.0.0.1 on a free port; serves on the default GLib main context, to at most
  // `limits` connections. Nothing and a reason in `error` when it cannot listen.
  static std::unique_ptr<LoopbackServer> start(std::filesystem::path downloads, std::string& error,
                                               ConnectionLimits limits = {});

  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT/TOKEN/"; append a path relative to the Downloads folder.
  std::string base_url() const;
  // "http://127.0.0.1:PORT".
  std::string origin() const;

  // Lets another part of the host answer requests under `prefix` ("/upload") on this port.
  // `early` runs once the headers are in: a status it sets is the answer, and the body is never
  // read. `handler` runs once the body is in. Both on the main thread; `path` is percent-encoded.
  using RouteHandler = std::function<void(SoupServerMessage* msg, const char* path)>;
  void add_route(const std::string& prefix, RouteHandler early, RouteHandler handler);
  void remove_route(const std::string& prefix);

 private:
  struct Impl;
  explicit LoopbackServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolmar
