// Loopback HTTP server that lets the web view play kept files straight from disk.
//
// WebKit's media stack needs a source that answers range requests: blob: addresses fail on long
// files and app:// is refused for media. Addresses look like
// http://127.0.0.1:PORT/TOKEN/<path under Downloads, percent-encoded>, where TOKEN is random per
// run so that other local programs cannot read the user's Downloads folder through us.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tolmar {

class MediaServer {
 public:
  // Listens on 127.0.0.1 on a free port; serves on the default GLib main context. Nothing and a
  // reason in `error` when it cannot listen.
  static std::unique_ptr<MediaServer> start(std::filesystem::path downloads, std::string& error);

  ~MediaServer();
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  // "http://127.0.0.1:PORT/TOKEN/"; append a path relative to the Downloads folder.
  std::string base_url() const;

 private:
  struct Impl;
  explicit MediaServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolmar
