/*
 * Asks the configured endpoints for a newer release, fetches its package into memory, verifies it
 * and writes it over the program. A successful check() files the manifest in pending_ under a new
 * rid, and download() and then install() look the entry up by that number. mutex_ covers just the
 * short accesses to pending_ and next_rid_; transfers, verification and the file write work on a
 * copied entry outside it, so an entry may vanish while they run. Both HTTP requests take
 * stopping_ as their cancel flag.
 */
#include "services/updater.hpp"

#include <sstream>
#include <stdexcept>

#include "core/durable_file.hpp"
#include "services/http_get.hpp"
#include "services/minisign.hpp"

namespace tolmar {

nlohmann::ordered_json DownloadEvent::to_json() const {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  if (event == "Started" && content_length) data["contentLength"] = *content_length;
  if (event == "Progress") data["chunkLength"] = chunk_length;
  return {{"event", event}, {"data", data}};
}

std::filesystem::path running_program() {
  std::error_code ec;
  auto path = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

Updater::Updater(UpdaterSettings settings) : settings_(std::move(settings)) {
  // Resolved at construction because Linux reports a replaced executable's link as the old path
  // with " (deleted)" appended. If the lookup fails, the path stays empty and install() refuses.
  if (settings_.install_path.empty()) settings_.install_path = running_program();
}

// The first endpoint with a usable answer decides: a 204 or a version that is not higher ends the
// loop without asking the rest, while an exception inside the try moves on to the next endpoint.
std::optional<UpdateInfo> Updater::check() {
  const auto current = SemVer::parse(settings_.current_version);
  if (!current)
    throw std::runtime_error("running version \"" + settings_.current_version +
                             "\" is not a version");
  if (settings_.endpoints.empty()) throw std::runtime_error("no update endpoint is configured");

  std::string errors;  // every endpoint's, so the reason of the first is not hidden
  for (const auto& endpoint : settings_.endpoints) {
    const std::string url =
        expand_endpoint(endpoint, settings_.target, settings_.arch, settings_.current_version);
    try {
      const auto response =
          http_get(url, {.user_agent = settings_.product_tag + "/" + settings_.current_version,
                         .cancel = &stopping_});
      if (response.status == 204) return std::nullopt;
      if (response.status != 200)
        throw std::runtime_error(url + ": HTTP status " + std::to_string(response.status));
      auto manifest =
          parse_update_manifest(std::string(response.body.begin(), response.body.end()));
      // Only a higher version is an update; the same or an older one means "nothing new".
      if (manifest.version <= *current) return std::nullopt;
      // Where the package comes from and how large it may be are settled before it is offered.
      check_package_address(manifest.url, settings_.plain_http_on_loopback);
      // This limit also bounds download(), which passes the manifest's size on as its cap on the
      // body.
      if (manifest.size > settings_.max_package_bytes)
        throw std::runtime_error("update manifest: a package of " + std::to_string(manifest.size) +
                                 " bytes is larger than the " +
                                 std::to_string(settings_.max_package_bytes) + " allowed");

      std::lock_guard lock(mutex_);
      // Numbers are not reused, so a forgotten rid cannot reach a later update; checking twice
      // files two entries.
      const long long rid = next_rid_++;
      UpdateInfo info{rid, manifest.version_text, settings_.current_version, manifest.date,
                      manifest.notes};
      pending_[rid] = Pending{std::move(manifest), nullptr};
      return info;
    } catch (const std::exception& e) {
      errors += (errors.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  throw std::runtime_error("no update endpoint answered: " + errors);
}

// Returns a copy, which stays valid if forget() erases the entry meanwhile; the package bytes are
// shared through the pointer, not duplicated.
Updater::Pending Updater::pending(long long rid) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(rid);
  if (it == pending_.end())
    throw std::runtime_error("no checked update with rid " + std::to_string(rid));
  return it->second;
}

void Updater::verify_package(const UpdateManifest& manifest,
                             const std::vector<std::uint8_t>& package) const {
  const auto key = minisign::parse_public_key(settings_.pubkey);
  const std::string comment = minisign::verify(key, package, manifest.signature);

  // The signed comment names product, version and platform, so a validly signed package of an
  // older version (or another platform) cannot be passed off under this manifest.
  std::istringstream words(comment);
  std::string product, version, platform;
  // Splits at whitespace: "zevozad-tolmar 1.4.0 linux-x86_64" yields the three words, and anything
  // after them is ignored. A missing platform stays empty and fails the comparison below.
  words >> product >> version >> platform;
  const auto signed_version = SemVer::parse(version);
  if (product != settings_.product_tag || !signed_version)
    throw std::runtime_error("signed comment \"" + comment + "\" does not name a " +
                             settings_.product_tag + " version");
  if (!(*signed_version == manifest.version))
    throw std::runtime_error("package is signed as version " + version + ", the update claims " +
                             manifest.version_text);
  const std::string expected_platform = settings_.target + "-" + settings_.arch;
  if (platform != expected_platform)
    throw std::runtime_error("package is signed for " + platform + ", this is " +
                             expected_platform);
  const auto current = SemVer::parse(settings_.current_version);
  if (!current || !(*current < *signed_version))
    throw std::runtime_error("package version " + version + " is not newer than " +
                             settings_.current_version);
}

void Updater::download(long long rid, const DownloadCallback& on_event) {
  auto item = pending(rid);
  auto emit = [&](DownloadEvent e) {
    if (on_event) on_event(e);
  };
  // Network chunks are small; the page only adds them up, so they go out merged.
  constexpr std::size_t kProgressStep = 64 * 1024;
  // With chunks of 40000 and 30000 bytes the first is held back and the second brings the count to
  // 70000, past 65536, so one Progress of 70000 goes out and counting restarts at zero.
  std::size_t unreported = 0;
  auto flush = [&] {
    if (unreported > 0) emit({"Progress", std::nullopt, unreported});
    unreported = 0;
  };
  const auto& url = item.manifest.url;
  HttpGetOptions options{
      .user_agent = settings_.product_tag + "/" + settings_.current_version,
      // Never more than the manifest names: a longer package stops at that length.
      .max_body = static_cast<std::size_t>(item.manifest.size),
      .on_start =
          [&](std::optional<std::uint64_t> length) {
            emit({"Started", length, 0});
          },
      .on_chunk =
          [&](std::size_t n) {
            unreported += n;
            if (unreported >= kProgressStep) flush();
          },
      .cancel = &stopping_,
      .check_redirect =
          [&](const std::string& next) {
            // The redirect target is compared with the manifest's address, not with the previous
            // hop, so a chain of redirects cannot drift from host to host.
            check_package_redirect(url, next, settings_.plain_http_on_loopback);
          },
  };
  HttpResponse response;
  try {
    response = http_get(url, options);
  } catch (const AnswerTooLarge&) {
    throw std::runtime_error("the package at " + url + " is larger than the " +
                             std::to_string(item.manifest.size) + " bytes its manifest names");
  }
  if (response.status != 200)
    throw std::runtime_error(url + ": HTTP status " + std::to_string(response.status));
  // The cap above stops a longer body; this catches a shorter one.
  if (response.body.size() != item.manifest.size)
    throw std::runtime_error("the package at " + url + " is " +
                             std::to_string(response.body.size()) + " bytes, its manifest names " +
                             std::to_string(item.manifest.size));
  // Sends the remainder below the step; without it the page's sum could end up to 65535 bytes
  // short.
  flush();
  // "Finished" only for a package that verified: a refused one never looks done to the page.
  verify_package(item.manifest, response.body);
  emit({"Finished", std::nullopt, 0});
  std::lock_guard lock(mutex_);
  // The page may have dropped the handle meanwhile; then there is nothing to keep.
  if (auto it = pending_.find(rid); it != pending_.end())
    it->second.package =
        std::make_shared<const std::vector<std::uint8_t>>(std::move(response.body));
}

void Updater::install(long long rid) {
  auto item = pending(rid);
  if (!item.package)
    throw std::runtime_error("update " + std::to_string(rid) + " is not downloaded");
  if (settings_.install_path.empty())
    throw std::runtime_error("the running program's file is unknown");
  write_file_durably(settings_.install_path, *item.package, 0755);
  // The entry goes only after the write has returned: if that throws, the package is kept and
  // install() can be tried again without a new download.
  std::lock_guard lock(mutex_);
  pending_.erase(rid);
}

// A download already running is not stopped by this; it finishes and then finds no entry to keep
// its package in.
void Updater::forget(long long rid) {
  std::lock_guard lock(mutex_);
  pending_.erase(rid);
}

void Updater::download_and_install(long long rid, const DownloadCallback& on_event) {
  download(rid, on_event);
  install(rid);
}

}  // namespace tolmar
