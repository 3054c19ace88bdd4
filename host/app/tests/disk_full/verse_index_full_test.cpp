// The verse index on a near-full disk (small_disk.hpp): with 3 MiB free, a language database
// whose index needs more is left without one, the disk keeps its room through every start, a part
// file an earlier run left is swept, and once room is back the index is built. An index larger
// than its estimate stops short of the spare room it must leave.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "core/user_dirs.hpp"
#include "services/sql_service.hpp"
#include "services/tests/make_db.hpp"
#include "services/tests/temp_dir.hpp"
#include "small_disk.hpp"
#include "startup/temporary_sweep.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace tolmar {
namespace {

constexpr std::uint64_t kMiB = 1 << 20;

class VerseIndexFull : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::small_disk().empty()) GTEST_SKIP() << testing::no_small_disk();
    fs::create_directories(database.parent_path());
  }
  void TearDown() override {
    filler.reset();
    if (!testing::small_disk().empty()) fs::remove_all(data);
  }

  // Queries the database for `how_long`, failing at the first moment a part file lies beside it
  // or the disk has lost room.
  void expect_room_kept(SqlService& sql, std::chrono::milliseconds how_long) {
    const auto until = std::chrono::steady_clock::now() + how_long;
    const auto free = testing::free_bytes(testing::small_disk());
    do {
      EXPECT_EQ(sql.select(handle, "SELECT count(*) AS n FROM verses", json::array())[0]["n"],
                15000);
      ASSERT_FALSE(fs::exists(part)) << "a part file takes the room";
      ASSERT_GE(testing::free_bytes(testing::small_disk()) + 64 * 1024, free);
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    EXPECT_FALSE(fs::exists(verse_index_path(database.string())));
  }

  fs::path data = testing::small_disk() / "data";
  fs::path database = data / "fr/vigil9q4x_fr.db";
  std::string handle = "sqlite:" + database.string();
  fs::path part = verse_index_path(database.string()) + ".part";
  std::optional<testing::Filler> filler;
};

TEST_F(VerseIndexFull, ANearFullDiskKeepsItsRoomAndGetsTheIndexOnceRoomIsBack) {
  // About 3.4 MB of verses, whose index takes about 10 MB: more than the disk will have.
  const std::string command = std::string(TOLMAR_SOURCE_DIR) +
                              "/tools/make-large-db/make-large-db.sh '" + database.string() +
                              "' 50 300 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // What an earlier run's failed build left, as the sweep at start finds it.
  testing::write_text(part, std::string(2 * kMiB, 'x'));
  std::ostringstream swept;
  UserDirs dirs;
  dirs.app_data = data;
  dirs.download = testing::small_disk() / "Downloads";
  sweep_leftovers(dirs, {}, swept);
  EXPECT_FALSE(fs::exists(part)) << swept.str();

  filler.emplace(3 * kMiB);
  // Two starts in a row: neither builds, nor leaves anything, nor takes the room.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    SqlService sql;
    expect_room_kept(sql, 1500ms);
    // Other writes still find their room.
    testing::write_text(data / "notes.txt", std::string(2 * kMiB, 'n'));
    EXPECT_EQ(fs::file_size(data / "notes.txt"), 2 * kMiB);
    fs::remove(data / "notes.txt");
  }

  SqlService sql;
  expect_room_kept(sql, 300ms);
  filler.reset();
  // The next queries find the room back and start the build.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  for (;;) {
    try {
      sql.select(handle, "SELECT count(*) FROM trigrams.verse_trigrams", json::array());
      break;
    } catch (const std::exception&) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no index once room was back";
    }
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_FALSE(fs::exists(part));
}

TEST_F(VerseIndexFull, AnIndexLargerThanItsEstimateStopsShortOfTheSpareRoom) {
  // 3 MB of random Chinese characters: nearly every three-character piece is new, and the index
  // takes about 18 MB, more than the estimate of three times the database.
  testing::make_db(database,
                   "CREATE TABLE verses (id INTEGER PRIMARY KEY, title TEXT, content TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "3000), p(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM p WHERE j < 300) "
                   "INSERT INTO verses (id, content) SELECT i, group_concat(char(19968 + "
                   "abs(random()) % 20000), '') FROM n, p GROUP BY i;");
  const auto size = fs::file_size(database);
  // Just the room the estimate asks for.
  filler.emplace(verse_index_room(size) + kVerseIndexSpare + kMiB);

  std::atomic<bool> done = false;
  std::uint64_t least = testing::free_bytes(testing::small_disk());
  std::thread watch([&] {
    while (!done) {
      least = std::min(least, testing::free_bytes(testing::small_disk()));
      std::this_thread::sleep_for(1ms);
    }
  });
  const std::atomic<bool> go = false;
  std::optional<std::uint64_t> needed;
  try {
    build_verse_index(database.string(), go);
  } catch (const NoRoomForVerseIndex& e) {
    needed = e.needed;
  }
  done = true;
  watch.join();

  ASSERT_TRUE(needed.has_value()) << "the build grew past the room it was given";
  EXPECT_GE(least + 64 * 1024, kVerseIndexSpare) << "the build took the spare room";
  EXPECT_FALSE(fs::exists(part));
  EXPECT_FALSE(fs::exists(verse_index_path(database.string())));
  // Given the room it now asks for, it is built.
  EXPECT_GT(*needed, verse_index_room(size) + kVerseIndexSpare);
  filler.reset();
  filler.emplace(*needed);
  build_verse_index(database.string(), go);
  EXPECT_TRUE(fs::exists(verse_index_path(database.string())));
  EXPECT_FALSE(fs::exists(part));
}

}  // namespace
}  // namespace tolmar
