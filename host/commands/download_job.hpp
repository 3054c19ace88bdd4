// One file download, run to its end on the calling (worker) thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "commands/download_manager.hpp"
#include "config/config.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"

namespace tolmar {

struct DownloadRequest {
  std::string id;
  std::string url;
  std::string file_full_path;  // its folder must exist
  // For files that must be whole: a body without a declared length is refused ("No
  // content-length header in response."), and the complete file must pass `check` (empty
  // answer) before it takes its name; otherwise it is deleted and the answer is the check's.
  bool require_length = false;
  std::function<std::string(const std::filesystem::path&)> check;
  // Which addresses it may fetch, the final one after redirects included (fetch_refusal): a
  // refused one fails the download as a network error does, before anything is sent.
  BuildKind build_kind = BuildKind::release;
  // A folder made for this download alone: removed again, if still empty, when it fails or is
  // cancelled, so a failed first download leaves no empty folder behind.
  std::filesystem::path made_folder;
};

// Initialises libcurl's global state; call once from the main thread before any worker starts.
void init_http_client();

// Streams `request.url` into the temporary file beside the destination, sends one
// `download_progress` event per received chunk, and renames the file into place once complete.
// `flag` is the entry `manager.enter(request.id)` returned. Answers the "Completed" record or
// an error text ("Upstream error", "Download cancelled", or the network's or file system's).
CommandOutcome run_download(const DownloadRequest& request, const CancelFlag& flag,
                            DownloadManager& manager, EventSink& events);

}  // namespace tolmar
