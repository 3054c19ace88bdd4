/*
 * Takes at most one backup per local date and then thins out the old ones. The database is copied
 * with VACUUM INTO to a part file, which commit_durably turns into the dated file. Pruning runs on
 * every call, even when today's copy already exists.
 */
#include "user_store/daily_backup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <regex>
#include <system_error>

#include "core/durable_file.hpp"
#include "core/unique_fd.hpp"
#include "user_store/statement.hpp"

namespace tolmar::user_store {
namespace fs = std::filesystem;
namespace {

// Must match the whole name, so part files and foreign files are neither listed nor pruned.
const std::regex kDated(R"(user-store-\d{4}-\d{2}-\d{2}\.sqlite)");
constexpr std::string_view kPartSuffix = ".part";

std::string dated_name(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char name[48];
  std::strftime(name, sizeof name, "user-store-%Y-%m-%d.sqlite", &local);
  return name;
}

void remove_stale_parts(const fs::path& folder) {
  const auto day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    std::error_code ec;
    // The time is read before `ec` is tested. On failure it is the minimum time, which would pass
    // as old without the `!ec`.
    if (name.ends_with(kPartSuffix) && entry.last_write_time(ec) < day_ago && !ec)
      fs::remove(entry.path(), ec);
  }
}

}  // namespace

std::vector<fs::path> dated_backups(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A missing folder gives an empty list, not an exception.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (std::regex_match(entry.path().filename().string(), kDated)) out.push_back(entry.path());
  // The date is in the name, so the name's order is the date's.
  std::sort(out.begin(), out.end());
  return out;
}

void back_up_daily(sqlite3* db, const fs::path& folder, std::chrono::system_clock::time_point now,
                   std::size_t keep) {
  fs::create_directories(folder);
  remove_stale_parts(folder);
  const fs::path target = folder / dated_name(now);
  std::error_code ec;
  if (!fs::exists(target, ec)) {
    // Named for this process: two copies of the program opening at once write apart.
    const fs::path part =
        fs::path(target).concat("." + std::to_string(::getpid()) + std::string(kPartSuffix));
    // VACUUM INTO refuses a non-empty target, and an earlier process with the same id may have
    // left one.
    fs::remove(part, ec);
    try {
      Statement vacuum(db, "VACUUM INTO ?");
      vacuum.bind(std::string_view(part.native()));
      vacuum.run();
      UniqueFd file(::open(part.c_str(), O_RDONLY | O_CLOEXEC));
      if (!file.valid()) throw std::system_error(errno, std::generic_category(), part.string());
      if (const auto flushed = commit_durably(std::move(file), part, target); flushed)
        throw std::system_error(flushed, "flushing " + folder.string());
    } catch (...) {
      fs::remove(part, ec);
      throw;
    }
  }
  auto copies = dated_backups(folder);
  // Written as a sum because size minus keep would wrap below zero. Nine copies with keep 7 lose
  // indexes 0 and 1; three copies lose none.
  for (std::size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], ec);
}

}  // namespace tolmar::user_store
