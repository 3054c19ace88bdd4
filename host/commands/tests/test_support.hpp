// Shared pieces for the command tests: a temporary folder, an event recorder and a reply box.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/command_table.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"
#include "core/main_thread.hpp"

namespace tolmar::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolmar-commands-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

struct RecordedEvent {
  std::string name;
  nlohmann::json payload;
  std::thread::id thread;  // where emit was called
};

// Records events from any thread (as the real sink would receive them from download workers).
class RecordingSink : public EventSink {
 public:
  void emit(const std::string& name, const nlohmann::ordered_json& payload) override {
    {
      const std::lock_guard lock(mutex_);
      events_.push_back({name, payload, std::this_thread::get_id()});
    }
    changed_.notify_all();
  }
  std::vector<RecordedEvent> events() const {
    const std::lock_guard lock(mutex_);
    return events_;
  }
  // Payloads of events from download `id`.
  std::vector<nlohmann::json> progress(const std::string& id) const {
    std::vector<nlohmann::json> out;
    for (const auto& event : events()) {
      if (event.name == "download_progress" && event.payload.at("id") == id) {
        out.push_back(event.payload);
      }
    }
    return out;
  }
  // Waits until some event of download `id` satisfies `match`.
  bool wait_for(const std::string& id, const std::function<bool(const nlohmann::json&)>& match,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
      for (const auto& event : events_) {
        if (event.payload.at("id") == id && match(event.payload)) return true;
      }
      return false;
    });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RecordedEvent> events_;
};

// Every path as given, and the addresses of a developer build (its tests' loopback servers): the
// application's confinement to the Downloads and data folders is tested with the application's
// dispatcher (host/app/tests).
inline CommandScope any_path(BuildKind downloads_as = BuildKind::developer) {
  const auto same = [](const std::filesystem::path& path) { return path; };
  return {same, same, downloads_as};
}

// Catches one reply; `await` pumps the main loop until it arrives.
class ReplyBox {
 public:
  Reply reply() {
    return [this](CommandOutcome outcome) {
      ++calls_;
      outcome_ = std::move(outcome);
    };
  }
  bool arrived() const { return outcome_.has_value(); }
  int calls() const { return calls_; }
  const CommandOutcome& await(int timeout_ms = 15000) {
    if (!pump_main_until([this] { return arrived(); }, timeout_ms)) {
      throw std::runtime_error("no reply within the time limit");
    }
    return *outcome_;
  }
  std::string error() {
    const auto& outcome = await();
    if (const auto* e = std::get_if<CommandError>(&outcome)) return e->message;
    return "<no error>";
  }
  nlohmann::json value() {
    const auto& outcome = await();
    if (const auto* j = std::get_if<Json>(&outcome)) return *j;
    if (const auto* e = std::get_if<CommandError>(&outcome)) return "<error: " + e->message + ">";
    return "<bytes>";
  }

 private:
  std::optional<CommandOutcome> outcome_;
  int calls_ = 0;
};

// Starts a download_audio through `table`; its reply lands in the returned box.
inline std::unique_ptr<ReplyBox> start_download(CommandTable& table, const std::string& id,
                                                const std::string& url, const std::string& path) {
  auto box = std::make_unique<ReplyBox>();
  EXPECT_TRUE(table.dispatch("download_audio", {{"id", id}, {"url", url}, {"fileFullPath", path}},
                             box->reply()));
  return box;
}

}  // namespace tolmar::testing
