// The store's file: where it lies, its settings, a broken one moved aside (never emptied), an
// older one migrated, a newer one left alone.
#include <sqlite3.h>

#include <fstream>

#include "store_fixture.hpp"
#include "user_store/migrations.hpp"
#include "user_store/statement.hpp"

namespace tolmar::user_store::testing {
namespace {

using tolmar::testing::read_text;
using tolmar::testing::write_text;

// Gives a bare connection, without the store's settings or migrations, so a test can shape the
// file before the store sees it. SQLite creates the file if it is absent, but not its folder.
SqliteDb open_plain(const fs::path& path) {
  sqlite3* raw = nullptr;
  sqlite3_open(path.c_str(), &raw);
  return SqliteDb(raw);
}

std::string pragma(sqlite3* db, const std::string& name) {
  Statement stmt(db, "PRAGMA " + name);
  return stmt.step() ? stmt.text(0) : "";
}

TEST_F(StoreTest, IsOneWalFileNamedApartFromTheLanguageDatabases) {
  call("setting_set", {{"key", "reader.text_size"}, {"value", 3}});
  EXPECT_TRUE(fs::exists(dir / "user-store.sqlite"));
  // WAL mode is recorded in the file, but synchronous and busy_timeout belong to a connection, so
  // they must be asked of the store's own.
  EXPECT_EQ(pragma(store->db(), "journal_mode"), "wal");
  EXPECT_EQ(pragma(store->db(), "synchronous"), "1");  // NORMAL
  EXPECT_EQ(pragma(store->db(), "busy_timeout"), "5000");
  EXPECT_EQ(schema_version(store->db()),
            user_store_schema::kSteps[std::size(user_store_schema::kSteps) - 1].version);
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".db") << entry.path();
}

TEST_F(StoreTest, KeepsEverythingAcrossARestart) {
  call("setting_set", {{"key", "player.speed"}, {"value", 1.5}});
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 12}, {"verse", 8}});
  // Without this the calls below would be answered by the connection that did the writing.
  open();
  EXPECT_EQ(call("setting_get", {{"key", "player.speed"}}), 1.5);
  EXPECT_EQ(call("reading_last", {{"lang", "fr-fr"}}),
            Json({{"sermon", 12}, {"verse", 8}, {"updated", kNoon}}));
}

// The text becomes part of the test's name, so it may hold only letters, digits and underscores.
// The plain function pointer takes lambdas that capture nothing.
struct Spoil {
  const char* what;
  void (*spoil)(const fs::path& file);
};

class BrokenStore : public StoreTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(BrokenStore, IsMovedAsideWithItsJournalsAndANewOneStartedWithANoticeOnce) {
  // Enough rows to take the file past its first 4096 bytes, which BrokenPage needs for its damage
  // to land on anything.
  for (int i = 0; i < 200; ++i)
    call("setting_set", {{"key", "kept." + std::to_string(i)}, {"value", "a value to fill pages"}});
  // Closes the connection before the file is altered. The last close of a WAL database normally
  // folds the journal into the main file, so the spoiling works on the full data.
  store.reset();
  GetParam().spoil(file);
  // SQLite finds these two by name beside the database, so they have to leave along with it and
  // not stay next to the new file.
  write_text(fs::path(file).concat("-wal"), "what a writer left");
  write_text(fs::path(file).concat("-shm"), "shared memory");
  const std::string spoiled = read_text(file);

  open();
  EXPECT_EQ(call("setting_get", {{"key", "kept.1"}}), nullptr);
  // Builds the expected name, user-store.corrupt-YYYYMMDD-HHMMSS.sqlite, from the same moment the
  // store's clock gives.
  const std::string aside = "user-store.corrupt-" + [&] {
    // The name is dated in local time; the test's clock is noon UTC.
    const std::time_t t = kNoon / 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp);
  }() + ".sqlite";
  EXPECT_EQ(call("status"), Json({{"notice", {{"kind", "moved_aside"}, {"file", aside}}}}));
  EXPECT_TRUE(read_text(dir / aside) == spoiled) << "the moved file differs from the broken one";
  EXPECT_EQ(read_text(dir / (aside + "-wal")), "what a writer left");
  // The -shm is only an index of the -wal, rebuilt by whoever reads it: moved, not kept as it was.
  EXPECT_TRUE(fs::exists(dir / (aside + "-shm")));
  // The first status call handed the notice over, so the second finds none.
  EXPECT_EQ(call("status"), Json({{"notice", nullptr}}));
  EXPECT_NE(log.str().find("moved aside as " + aside), std::string::npos) << log.str();

  // Told once, even across runs; the same second again gets a name of its own.
  open();
  EXPECT_EQ(call("status"), Json({{"notice", nullptr}}));
  // The last 7 characters, ".sqlite", are cut to put "-2" before them. The clock has not moved and
  // the first moved file is still in the folder, so the plain name is taken.
  EXPECT_EQ(aside_name(dir, now()), aside.substr(0, aside.size() - 7) + "-2.sqlite");
}

INSTANTIATE_TEST_SUITE_P(
    Spoils, BrokenStore,
    ::testing::Values(Spoil{"NotADatabase",
                            [](const fs::path& f) {
                              write_text(f, "this is not a database, only lies there");
                            }},
                      Spoil{"BrokenPage",
                            [](const fs::path& f) {
                              std::string bytes = read_text(f);
                              // Leaves the first 4096 bytes whole, so the file still begins as a
                              // proper SQLite database and the damage shows only when later
                              // content is read.
                              for (std::size_t i = 4096 + 8; i < 8192 && i < bytes.size(); ++i)
                                bytes[i] = '\xa5';
                              write_text(f, bytes);
                            }},
                      Spoil{"BrokenHeader",
                            [](const fs::path& f) {
                              std::string bytes = read_text(f);
                              // A database must begin with the 16 bytes "SQLite format 3" and a
                              // zero byte. These 15 characters take their place, which also moves
                              // the rest of the file forward by one byte.
                              bytes.replace(0, 16, "SQLite format 2");
                              write_text(f, bytes);
                            }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(StoreTest, TakesAVersionOneFileUpToTheCurrentVersionKeepingWhatItHolds) {
  fs::create_directories(dir);
  {
    // The inner block closes this connection before the store opens the same file.
    const auto old = open_plain(file);
    exec(old.get(), user_store_schema::kSteps[0].sql);
    // Settings hold their value as JSON text. The version is set by hand because running a step's
    // SQL directly goes round migrate, which otherwise records it.
    exec(old.get(),
         "INSERT INTO settings VALUES ('player.speed', '1.25');"
         "INSERT INTO reading VALUES ('fr-fr', 4, 9, 1, 1700000000000, 1);"
         "PRAGMA user_version = 1;");
  }
  // The first call opens the store, and the migration happens there.
  EXPECT_EQ(call("setting_get", {{"key", "player.speed"}}), 1.25);
  EXPECT_EQ(call("reading_get", {{"lang", "fr-fr"}, {"sermon", 4}}),
            Json({{"verse", 9}, {"read", true}, {"updated", 1700000000000}}));
  EXPECT_EQ(call("marks_list"), Json::array());
  // A fixed number, unlike the check against kSteps above: a step for version 3 means changing it.
  EXPECT_EQ(schema_version(store->db()), 2);
}

TEST_F(StoreTest, AStepThatFailsLeavesTheFileAtTheVersionBefore) {
  fs::create_directories(dir);
  const auto db = open_plain(file);
  const user_store_schema::Step steps[] = {
      {1, "CREATE TABLE a (x)"},
      {2, "CREATE TABLE b (x); CREATE TABLE a (y)"},  // the second table is there already
  };
  EXPECT_THROW(migrate(db.get(), steps), std::runtime_error);
  // Step 1 was committed by itself, so the failure of step 2 does not undo it.
  EXPECT_EQ(schema_version(db.get()), 1);
  // Step 2 had created b before it failed on a; a count of 0 shows that its work was rolled back
  // as a whole.
  Statement b(db.get(), "SELECT count(*) FROM sqlite_schema WHERE name = 'b'");
  ASSERT_TRUE(b.step());
  EXPECT_EQ(b.integer(0), 0);
}

TEST_F(StoreTest, LeavesAFileOfALaterVersionAsItIs) {
  fs::create_directories(dir);
  {
    const auto db = open_plain(file);
    // Runs every known step so the tables the store uses exist, then marks the file as version 99.
    for (const auto& step : user_store_schema::kSteps) exec(db.get(), step.sql);
    exec(db.get(), "CREATE TABLE later (x); PRAGMA user_version = 99");
  }
  call("setting_set", {{"key", "k"}, {"value", 1}});
  EXPECT_EQ(schema_version(store->db()), 99);
  // No notice means that a later version was not taken for a broken file.
  EXPECT_EQ(call("status"), Json({{"notice", nullptr}}));
}

}  // namespace
}  // namespace tolmar::user_store::testing
