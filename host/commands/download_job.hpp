// One file download, run to its end on the calling (worker) thread.
#pragma once

#include <string>

#include "commands/download_manager.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"

namespace tolmar {

struct DownloadRequest {
  std::string id;
  std::string url;
  std::string file_full_path;  // its folder must exist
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
