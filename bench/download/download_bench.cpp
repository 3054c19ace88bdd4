// Downloads one large file from a loopback server through download_audio and through
// `curl -o`, alternately, onto the same disk, and reports throughput and resident-memory growth.
//
//   download_bench [--mib N] [--runs N] [--dir FOLDER]
//
// Exits 1 when download_audio is more than 1.25x slower than curl (median of the runs, curl's
// file flushed to disk as ours is) or grows the process by 32 MiB or more.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/command_table.hpp"
#include "core/main_thread.hpp"
#include "http_test_server.hpp"

// Times download_audio and a spawned curl against the same in-process server, then judges the
// median times and the memory growth. A round runs our download, then curl with a flush, then curl
// without, and removes both files before the next round. run_ours dispatches the command and pumps
// main-thread tasks on the calling thread until the outcome is in, while a second thread samples
// resident memory. The sink's events are counted by those same pumped tasks. A failed transfer
// throws, so no verdict is printed for it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Like the window's sink: every event is serialised and handed to the main thread.
class PostingSink : public tolmar::EventSink {
 public:
  // The text is built on the calling thread, but the counters change inside the posted task. Plain
  // fields are enough as long as delivered() is read on the main thread, and the sink must outlive
  // the tasks, which hold its address.
  void emit(const std::string& name, const nlohmann::ordered_json& payload) override {
    std::string text = name + ":" + payload.dump();
    tolmar::post_to_main([this, text = std::move(text)] {
      delivered_ += 1;
      bytes_ += text.size();
    });
  }
  long delivered() const { return delivered_; }

 private:
  long delivered_ = 0;
  std::size_t bytes_ = 0;
};

// For a line such as "VmRSS:   51200 kB", substr(6) drops the label, and stol skips the blanks and
// stops at the unit, giving 51200. Without such a line the result is 0.
long resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// two middle values: index 2 of 4. The vector must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A read-only descriptor is enough: fsync flushes the file's cached data, whichever process wrote
// it. A file that cannot be opened is passed over.
void fsync_file(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Seconds for `curl -s -o target url`; with `flush`, until the file is also on disk.
double run_curl(const std::string& url, const fs::path& target, bool flush) {
  std::vector<std::string> args = {"curl", "-s", "-o", target.string(), url};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
  // null entry ends the list.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  // The clock is already running, so curl's own start counts in its time. posix_spawnp returns the
  // error number instead of setting errno.
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start curl");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal and a non-zero exit code both end the bench.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("curl failed");
  if (flush) fsync_file(target);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct OurRun {
  double seconds = 0;
  long rss_growth_kib = 0;
  long events = 0;
};

OurRun run_ours(tolmar::CommandTable& table, PostingSink& sink, const std::string& url,
                const fs::path& target) {
  const long before = resident_kib();
  // Starting from the reading before the download keeps the growth from going below zero. The
  // sampler is the one writer after this, so its load and store need no compare-and-swap.
  std::atomic<long> peak = before;
  std::atomic<bool> sampling = true;
  std::thread sampler([&] {
    while (sampling) {
      peak = std::max(peak.load(), resident_kib());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const long events_before = sink.delivered();
  bool done = false;
  std::string error;
  const auto start = Clock::now();
  table.dispatch("download_audio", {{"id", "bench"}, {"url", url}, {"fileFullPath", target}},
                 [&](tolmar::CommandOutcome outcome) {
                   if (auto* e = std::get_if<tolmar::CommandError>(&outcome)) error = e->message;
                   done = true;
                 });
  tolmar::pump_main_until([&] { return done; }, 600000);
  // Taken before the drain below, so that extra wait is not charged to the download.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  tolmar::pump_main_until([] { return false; }, 50);  // drain the last events
  // The sampler is joined before the error is thrown: destroying a thread that is still joinable
  // would terminate the program.
  sampling = false;
  sampler.join();
  if (!error.empty()) throw std::runtime_error("download_audio failed: " + error);
  return {seconds, peak - before, sink.delivered() - events_before};
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t mib = 200;
  int runs = 3;
  fs::path folder = fs::current_path() / "download-bench-files";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--mib")
      mib = std::stoul(argv[i + 1]);
    else if (flag == "--runs")
      runs = std::stoi(argv[i + 1]);
    else if (flag == "--dir")
      folder = argv[i + 1];
  }
  fs::create_directories(folder);

  tolmar::testing::HttpTestServer server;
  const std::string block = tolmar::testing::pattern_bytes(1 << 20);
  server.route("/big.mp3", [&](tolmar::testing::HttpConnection& c) {
    if (!c.send_head(200, {"Content-Length: " + std::to_string(mib << 20)})) return;
    for (std::size_t i = 0; i < mib; ++i) {
      if (!c.send(block)) return;
    }
  });
  const std::string url = server.url("/big.mp3");

  std::ostringstream quiet;
  tolmar::DownloadManager downloads(quiet);
  PostingSink sink;
  // The bench writes into its own folder, wherever that is: no confinement to Downloads. Its
  // server is plain http on this machine, which only a developer build fetches.
  const auto same = [](const fs::path& path) { return path; };
  tolmar::CommandTable table(downloads, sink, {same, same, tolmar::BuildKind::developer}, quiet);

  std::vector<double> ours, curl_plain, curl_flushed;
  long worst_growth = 0;
  long events = 0;
  for (int run = 0; run < runs; ++run) {
    const auto mine = run_ours(table, sink, url, folder / "ours.mp3");
    ours.push_back(mine.seconds);
    worst_growth = std::max(worst_growth, mine.rss_growth_kib);
    events = mine.events;
    if (fs::file_size(folder / "ours.mp3") != (mib << 20)) throw std::runtime_error("short file");
    curl_flushed.push_back(run_curl(url, folder / "curl.bin", true));
    curl_plain.push_back(run_curl(url, folder / "curl.bin", false));
    fs::remove(folder / "ours.mp3");
    fs::remove(folder / "curl.bin");
  }
  fs::remove(folder);

  const double size = static_cast<double>(mib);
  const double ratio = median(ours) / median(curl_flushed);
  std::printf("file: %zu MiB, %d runs, medians\n", mib, runs);
  std::printf("download_audio:        %.3f s  %.0f MiB/s  (%ld progress events)\n", median(ours),
              size / median(ours), events);
  std::printf("curl -o, then fsync:   %.3f s  %.0f MiB/s\n", median(curl_flushed),
              size / median(curl_flushed));
  std::printf("curl -o, no fsync:     %.3f s  %.0f MiB/s\n", median(curl_plain),
              size / median(curl_plain));
  std::printf("time ratio (ours / curl+fsync): %.2f  (limit 1.25)\n", ratio);
  std::printf("time ratio (ours / curl):       %.2f\n", median(ours) / median(curl_plain));
  std::printf("resident memory growth: %.1f MiB  (limit 32)\n", worst_growth / 1024.0);
  const bool ok = ratio <= 1.25 && worst_growth < 32 * 1024;
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
