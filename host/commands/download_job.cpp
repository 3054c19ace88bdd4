// One download from its first byte to its file in place: the transfer, its progress, its stall
// limit, the disk's room and the durable rename. Over 300 lines: each step needs the transfer's
// state, and split apart they would pass it all around.
#include "commands/download_job.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "commands/outcome_json.hpp"
#include "commands/progress_record.hpp"
#include "config/fetch_rule.hpp"
#include "core/durable_file.hpp"
#include "core/owned.hpp"
#include "core/unique_fd.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

// Fewer reads on a fast link. libcurl still hands the body over in pieces of at most 16 KiB,
// and each piece is one chunk (one event).
constexpr long kReceiveBuffer = 128 * 1024;
constexpr long kMaxRedirects = 10;

std::string errno_text(int error) { return std::strerror(error); }

class Transfer {
 public:
  Transfer(const DownloadRequest& request, CancelFlag flag, DownloadManager& manager,
           EventSink& events)
      : request_(request),
        flag_(std::move(flag)),
        manager_(manager),
        events_(events),
        temporary_(temporary_path_for(request.file_full_path)) {}

  CommandOutcome run() {
    // Cancelled (or the application closing) while it waited for a thread: never connects.
    if (cancel_requested()) return cancelled();
    if (auto refusal = fetch_refusal(request_.url, request_.build_kind); !refusal.empty())
      return failed(std::move(refusal));
    Owned<CURL, curl_easy_cleanup> curl(curl_easy_init());
    if (!curl) return CommandError{"could not start the HTTP client"};
    curl_ = curl.get();
    char error_buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The address comes from the page: only web addresses, never file://, ftp:// and the like;
    // a release build is not even redirected to plain http.
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR,
                     request_.build_kind == BuildKind::release ? "https" : "http,https");
    curl_easy_setopt(curl_, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    // Called about once a second even when nothing arrives, so a stalled transfer can be stopped.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Transfer::on_progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);

    last_arrival_ = std::chrono::steady_clock::now();
    const CURLcode rc = curl_easy_perform(curl_);
    if (stop_ == Stop::None && rc == CURLE_ABORTED_BY_CALLBACK) stop_ = Stop::Cancelled;
    if (stop_ == Stop::None && rc != CURLE_OK) {
      return failed(error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(rc));
    }
    if (stop_ == Stop::None && !began_) begin_body();  // a response with an empty body
    switch (stop_) {
      case Stop::Cancelled:
        return cancelled();
      case Stop::Upstream:
        return CommandError{"Upstream error"};
      case Stop::FileError:
      case Stop::Address:
        return failed(file_error_);
      case Stop::Stalled:
        return failed("No data received for " + std::to_string(manager_.stall_limit().count()) +
                      " seconds");
      case Stop::Refused:
        return CommandError{file_error_};
      case Stop::None:
        break;
    }
    return finish();
  }

 private:
  enum class Stop { None, Cancelled, Upstream, FileError, Refused, Stalled, Address };

  static size_t on_body(char* data, size_t size, size_t count, void* self) {
    return static_cast<Transfer*>(self)->receive(data, size * count);
  }

  static int on_progress(void* self, curl_off_t, curl_off_t now_received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(self);
    if (transfer->stop_ != Stop::None) return 1;  // already ending for its own reason
    if (transfer->stalled(now_received)) {
      transfer->stop_ = Stop::Stalled;
      return 1;
    }
    // Once the whole declared body is in, a late cancel no longer stops the download.
    if (transfer->began_ && transfer->total_ > 0 && transfer->received_ >= transfer->total_) {
      return 0;
    }
    if (!transfer->cancel_requested()) return 0;
    transfer->stop_ = Stop::Cancelled;
    return 1;
  }

  bool cancel_requested() const { return flag_->load() || manager_.stopping(); }

  // Nothing arrived (not even the answer's head) for the stall limit: a cut cable, a server that
  // holds the answer open. Asked about once a second, also while nothing arrives.
  bool stalled(curl_off_t received) {
    const auto now = std::chrono::steady_clock::now();
    if (received != last_received_) {
      last_received_ = received;
      last_arrival_ = now;
      return false;
    }
    return now - last_arrival_ >= manager_.stall_limit();
  }

  size_t receive(const char* data, size_t size) {
    if (!began_ && !begin_body()) return 0;
    if (cancel_requested()) {
      stop_ = Stop::Cancelled;  // this chunk is neither counted nor written
      return 0;
    }
    received_ += size;
    for (size_t done = 0; done < size;) {
      const ssize_t n = ::write(file_.get(), data + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        stop_ = Stop::FileError;
        file_error_ = errno_text(errno);
        return 0;
      }
      done += static_cast<size_t>(n);
    }
    emit(progress_record(request_.id, request_.file_full_path, received_, total_,
                         DownloadStatus::Downloading));
    return size;
  }

  // The final response's status decides; its declared length is the total.
  bool begin_body() {
    began_ = true;
    // Where the redirects led: it answers to the same rule as the address asked for.
    const char* effective = nullptr;
    curl_easy_getinfo(curl_, CURLINFO_EFFECTIVE_URL, &effective);
    file_error_ = fetch_refusal(effective ? effective : "", request_.build_kind);
    if (!file_error_.empty()) {
      stop_ = Stop::Address;
      return false;
    }
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
      manager_.leave(request_.id, flag_);
      emit(failed_record(request_.id, request_.file_full_path));
      stop_ = Stop::Upstream;
      return false;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    total_ = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    if (request_.require_length && length < 0) {
      // Without a declared length, a connection cut short would pass for the end of the file.
      return refuse("No content-length header in response.");
    }
    if (request_.require_length && !room_for(static_cast<std::uint64_t>(length))) {
      // A claim the disk cannot hold fails now rather than once the disk is full.
      return refuse(errno_text(ENOSPC));
    }

    file_.reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file_.valid()) {
      stop_ = Stop::FileError;
      file_error_ = errno_text(errno);
      return false;
    }
    hold_while_writing(file_.get());
    created_temporary_ = true;
    return true;
  }

  bool room_for(std::uint64_t length) const {
    struct statvfs disk {};
    const auto folder = fs::path(request_.file_full_path).parent_path();
    if (::statvfs(folder.c_str(), &disk) != 0) return true;  // unknown: the writes will tell
    return length <= static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  }

  bool refuse(std::string reason) {
    manager_.leave(request_.id, flag_);
    emit(failed_record(request_.id, request_.file_full_path));
    stop_ = Stop::Refused;
    file_error_ = std::move(reason);
    return false;
  }

  CommandOutcome cancelled() {
    emit(progress_record(request_.id, request_.file_full_path, received_, total_,
                         DownloadStatus::Cancelled));
    discard_temporary();
    return CommandError{"Download cancelled"};
  }

  // A network or disk failure: no partial file is left behind (a full disk gets its space back
  // at once) and the id leaves the registry, since nothing runs under it any more.
  CommandOutcome failed(std::string text) {
    discard_temporary();
    manager_.leave(request_.id, flag_);
    if (request_.check) {
      // A file that must be whole ends in a "Failed" event like every other failure of it.
      emit(progress_record(request_.id, request_.file_full_path, received_, total_,
                           DownloadStatus::Failed));
    }
    return CommandError{std::move(text)};
  }

  void discard_temporary() {
    file_.reset(-1);
    if (created_temporary_) ::unlink(temporary_.c_str());  // best effort, as for any leftover
  }

  CommandOutcome finish() {
    if (request_.check) {
      // A body that is not what was asked for never takes the real name.
      if (auto problem = request_.check(temporary_); !problem.empty()) {
        discard_temporary();
        manager_.leave(request_.id, flag_);
        emit(progress_record(request_.id, request_.file_full_path, received_, total_,
                             DownloadStatus::Failed));
        return CommandError{std::move(problem)};
      }
    }
    std::error_code folder;
    try {
      folder = commit_durably(std::move(file_), temporary_, request_.file_full_path);
    } catch (const std::system_error& error) {
      // A flush that finds the disk full, a folder gone: the file never takes its name.
      return failed(errno_text(error.code().value()));
    }
    if (folder) {
      // The file is complete under its name; only the durability of the rename is in doubt.
      std::cout << "Could not flush the folder of " << request_.file_full_path << ": "
                << folder.message() << std::endl;
    }
    manager_.leave(request_.id, flag_);
    const auto record = completed_record(request_.id, request_.file_full_path, total_);
    emit(record);
    return json_outcome(record);
  }

  void emit(const nlohmann::ordered_json& record) {
    events_.emit("download_progress", OutcomeJson(record));
  }

  const DownloadRequest& request_;
  CancelFlag flag_;
  DownloadManager& manager_;
  EventSink& events_;
  const fs::path temporary_;
  CURL* curl_ = nullptr;
  UniqueFd file_;
  curl_off_t last_received_ = 0;
  std::chrono::steady_clock::time_point last_arrival_;
  bool began_ = false;
  bool created_temporary_ = false;
  std::uint64_t received_ = 0;
  std::uint64_t total_ = 0;
  Stop stop_ = Stop::None;
  std::string file_error_;
};

}  // namespace

void init_http_client() {
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) {
    std::cout << "HTTP client initialisation failed: " << curl_easy_strerror(result) << std::endl;
  }
}

CommandOutcome run_download(const DownloadRequest& request, const CancelFlag& flag,
                            DownloadManager& manager, EventSink& events) {
  init_http_client();
  return Transfer(request, flag, manager, events).run();
}

}  // namespace tolmar
