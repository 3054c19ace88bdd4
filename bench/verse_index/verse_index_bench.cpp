// The verse index of a generated language database (tools/make-large-db): its build time and
// size, then the page's verse search through it by the SQL service, first page and count, in
// both forms. Figures only, no goal: the page's goal (keystroke to hits painted) is the reader
// benchmark's.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/sql_service.hpp"
#include "services/tests/page_search.hpp"
#include "services/verse_index.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so the caller's samples keep their order, and needs at least one value. Seven
// samples give index 3, the true middle; four give index 2, the upper of the two middle ones.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::string sermons = argc > 2 ? argv[2] : "1000";
  // The process id keeps two benches running at the same time out of each other's folder.
  const fs::path dir =
      fs::temp_directory_path() / ("verse-index-bench-" + std::to_string(getpid()));
  const fs::path db = dir / "vigil9q4x_fr.db";
  const std::string make = std::string(TOLMAR_SOURCE_DIR) +
                           "/tools/make-large-db/make-large-db.sh '" + db.string() + "' " +
                           sermons + " 300 >/dev/null";
  if (std::system(make.c_str()) != 0) return 1;

  std::vector<double> builds;
  const std::atomic<bool> go = false;
  for (int i = 0; i < runs; ++i) {
    // Each timed build starts with no index file in place. On the first pass there is nothing to
    // remove, which fs::remove accepts without an error. The last build's index stays for the
    // searches below.
    fs::remove(tolmar::verse_index_path(db.string()));
    const auto start = Clock::now();
    tolmar::build_verse_index(db.string(), go);
    builds.push_back(ms_since(start));
  }
  std::printf(
      "verse index of %s sermons x 300 verses: built in %.0f ms (median of %d), %.1f MiB "
      "beside a %.1f MiB database\n",
      sermons.c_str(), median(builds), runs,
      fs::file_size(tolmar::verse_index_path(db.string())) / 1048576.0,
      fs::file_size(db) / 1048576.0);

  tolmar::SqlService sql;
  const std::string handle = "sqlite:" + db.string();
  using tolmar::testing::Fold;
  // The first two terms differ only in accent and case under the same fold, and the third repeats
  // the first with the exact fold. The fourth is one term of two words, the fifth two separate
  // terms.
  const tolmar::testing::PageSearch searches[] = {
      {{"lumière"}, Fold::search}, {{"LUMIERE"}, Fold::search},      {{"lumière"}, Fold::exact},
      {{"la foi"}, Fold::search},  {{"foi", "lampe"}, Fold::search}, {{"moisson"}, Fold::search}};
  for (const auto& s : searches) {
    const auto page = s.query("v.id, v.title, v.content", true);
    const auto count = s.query("COUNT(*) AS n", true);
    const auto values = s.values(true);
    std::vector<double> first, all;
    long long hits = 0;
    for (int i = 0; i < 7; ++i) {
      auto start = Clock::now();
      sql.select(handle, page + " ORDER BY t.rowid DESC LIMIT 50", values);
      first.push_back(ms_since(start));
      start = Clock::now();
      hits = sql.select(handle, count, values)[0]["n"].template get<long long>();
      all.push_back(ms_since(start));
    }
    // The terms print as JSON, such as ["foi","lampe"]. The dumped string is a temporary that
    // lives until printf returns, so its c_str() stays valid for the call.
    std::printf("%-26s %s: first 50 hits %.1f ms, count %.1f ms (%lld hits)\n",
                json(s.terms).dump().c_str(), s.fold == Fold::exact ? "exact " : "search",
                median(first), median(all), hits);
  }
  // The handle is closed before the database and index files under it are removed.
  sql.close(handle);
  fs::remove_all(dir);
}
