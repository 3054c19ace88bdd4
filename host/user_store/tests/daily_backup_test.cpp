// The daily copy: taken once a day under the day's name, whole, the last seven kept.
#include "user_store/daily_backup.hpp"

#include <sqlite3.h>

#include "store_fixture.hpp"

namespace tolmar::user_store::testing {
namespace {

using tolmar::testing::write_text;

std::vector<std::string> names(const std::vector<fs::path>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.filename().string());
  return out;
}

// The local date of `ms`, as the copies are named.
std::string day(long long ms) {
  const std::time_t t = ms / 1000;
  std::tm local{};
  localtime_r(&t, &local);
  char out[16];
  std::strftime(out, sizeof out, "%Y-%m-%d", &local);
  return out;
}

constexpr long long kDay = 24LL * 3600 * 1000;

TEST_F(StoreTest, TakesOneWholeCopyADayAndKeepsTheLastSeven) {
  const fs::path backups = dir / "backups";
  const auto copy_of = [](long long ms) { return "user-store-" + day(ms) + ".sqlite"; };
  // Eight earlier days' copies, a stranger's file and a part a killed run left long ago.
  for (int d = 9; d >= 2; --d) write_text(backups / copy_of(kNoon - d * kDay), "an earlier copy");
  write_text(backups / "notes.txt", "not ours");
  const fs::path stale = backups / (copy_of(kNoon - 3 * kDay) + ".77.part");
  write_text(stale, "half");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(48));

  // Yesterday's run, then today's: each open takes the day's copy.
  now_ms = kNoon - kDay;
  call("setting_set", {{"key", "player.speed"}, {"value", 1.5}});
  now_ms = kNoon;
  open();
  std::vector<std::string> expected;
  for (int d = 6; d >= 0; --d) expected.push_back(copy_of(kNoon - d * kDay));
  EXPECT_EQ(names(dated_backups(backups)), expected) << log.str();
  EXPECT_EQ(log.str(), "");
  EXPECT_TRUE(fs::exists(backups / "notes.txt"));
  EXPECT_FALSE(fs::exists(stale));
  for (const auto& entry : fs::directory_iterator(backups))
    EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();

  // Today's copy is a sound store holding what yesterday's run wrote.
  fs::create_directories(tmp / "restored");
  fs::copy_file(backups / copy_of(kNoon), tmp / "restored" / kStoreFile);
  UserStore restored(
      tmp / "restored", [this] { return now(); }, log);
  EXPECT_EQ(restored.call("setting_get", {{"key", "player.speed"}}), 1.5);
  EXPECT_EQ(restored.call("status"), Json({{"notice", nullptr}}));

  // Opened again the same day, the copy stays as it is.
  const auto taken = fs::last_write_time(backups / copy_of(kNoon));
  call("setting_set", {{"key", "player.speed"}, {"value", 2}});
  open();
  EXPECT_EQ(fs::last_write_time(backups / copy_of(kNoon)), taken);
  EXPECT_EQ(dated_backups(backups).size(), kBackupsKept);
}

TEST_F(StoreTest, AFailedCopyLeavesTheStoreOpenAndSaysWhy) {
  write_text(dir / "backups", "a file where the folder should be");
  call("setting_set", {{"key", "k"}, {"value", 1}});
  EXPECT_EQ(call("setting_get", {{"key", "k"}}), 1);
  EXPECT_NE(log.str().find("no backup today"), std::string::npos) << log.str();
}

}  // namespace
}  // namespace tolmar::user_store::testing
