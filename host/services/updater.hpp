// The update service: asks the update channel for a newer version, downloads the package,
// verifies its minisign signature and the version signed into it, then replaces the program.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/update_manifest.hpp"

namespace tolmar {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // templates, tried in order
  std::string pubkey;                  // minisign public key (file text or its Base64)
  std::string current_version;
  std::string target = "linux";
  std::string arch = machine_arch();
  std::filesystem::path install_path;          // the program to replace; empty: the running one
  std::string product_tag = "zevozad-tolmar";  // first word of the signed trusted comment
  std::size_t max_package_bytes = std::size_t{512} << 20;
  // Packages come over https; a developer build also takes http from this machine (its tests).
  bool plain_http_on_loopback = false;
};

struct UpdateInfo {
  long long rid = 0;
  std::string version;
  std::string current_version;
  std::string date;
  std::string body;
};

// "Started" (content_length when announced), "Progress" (chunk_length), "Finished".
struct DownloadEvent {
  std::string event;
  std::optional<std::uint64_t> content_length;
  std::size_t chunk_length = 0;

  nlohmann::ordered_json to_json() const;
};
using DownloadCallback = std::function<void(const DownloadEvent&)>;

// The running program's file, resolved now (before an update renames over it).
std::filesystem::path running_program();

class Updater {
 public:
  explicit Updater(UpdaterSettings settings);

  // Blocking. nullopt when the channel answers that there is nothing newer. Throws when no
  // endpoint gave an answer.
  std::optional<UpdateInfo> check();
  // Blocking. Downloads and verifies the package of a checked update and keeps it for install().
  void download(long long rid, const DownloadCallback& on_event);
  // Replaces the program with a downloaded, verified package.
  void install(long long rid);
  void download_and_install(long long rid, const DownloadCallback& on_event);
  // Drops a checked update the page no longer needs; unknown handles are no error.
  void forget(long long rid);
  // For closing: a check or download in flight stops within about a second and fails, and so
  // does every later one.
  void stop() { stopping_ = true; }

  // The checks between a downloaded package and its manifest; throws with the reason.
  void verify_package(const UpdateManifest& manifest,
                      const std::vector<std::uint8_t>& package) const;

 private:
  struct Pending {
    UpdateManifest manifest;
    std::shared_ptr<const std::vector<std::uint8_t>> package;  // set once verified
  };
  Pending pending(long long rid);

  UpdaterSettings settings_;
  std::mutex mutex_;
  std::map<long long, Pending> pending_;
  long long next_rid_ = 1;
  std::atomic<bool> stopping_{false};
};

}  // namespace tolmar
