// The verse index's file: set aside when stale or of another format and built again, never a way
// for the page to attach files, not built for a database without verses, and no part file left
// by a build that fails or stops. Its hits are tested in verse_search_test.cpp.
#include "services/verse_index.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <chrono>
#include <thread>

#include "core/unique_fd.hpp"
#include "services/sql_service.hpp"
#include "services/tests/indexed_database.hpp"
#include "services/tests/page_search.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::make_db;
using testing::TempDir;

const std::string kRows = R"(
  INSERT INTO sermons (id, number, chapter, title, is_active) VALUES (1, 1, 'Tl.1', 'Un', 1);
  INSERT INTO verses (id, sermon_id, number, title, content) VALUES
    (1, 1, 1, 'La FOI', 'Au commencement était la <b>foi</b>'),
    (2, 1, 2, NULL, 'La Foi vient de l''écoute'),
    (3, 1, 3, 'Été', 'ÉTÉ comme été'),
    (4, 1, 4, NULL, 'une foi'),
    (5, 1, 5, 'titre seul FOI', NULL);
)";

// The page's search for "foi" through the index.
const testing::PageSearch kFoi{{"foi"}};
const std::string kNarrowed = kFoi.query("v.id", true);

class VerseIndexTest : public ::testing::Test {
 protected:
  TempDir dir;
  SqlService sql;
  fs::path db = dir / "fr" / "vigil9q4x_fr.db";
  std::string handle = "sqlite:" + db.string();

  void SetUp() override { fs::create_directories(db.parent_path()); }
  std::string indexed() { return testing::wait_for_index(sql, db); }
};

TEST_F(VerseIndexTest, IsSetAsideWhenStaleAndBuiltAgain) {
  const auto schema = testing::language_schema();
  make_db(db, schema + kRows);
  indexed();
  const auto narrowed = kNarrowed;
  const json foi = kFoi.values(true);
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 4u);

  // Replaced whole by another version, as a download does: the old index no longer answers.
  const auto next = dir / "next.db";
  make_db(next, schema + kRows +
                    "INSERT INTO verses (id, sermon_id, number, content) "
                    "VALUES (10, 1, 9, 'une foi nouvelle');");
  fs::rename(next, db);
  EXPECT_THROW(sql.select(handle, narrowed, foi), std::runtime_error);
  indexed();
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 5u);

  // A write through the service makes it stale as well.
  sql.execute(handle, "DELETE FROM verses WHERE id = 10", json::array());
  EXPECT_THROW(sql.select(handle, narrowed, foi), std::runtime_error);
  indexed();
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 4u);
}

TEST_F(VerseIndexTest, AnIndexOfAnotherFormatIsNotAttachedAndIsBuiltAgain) {
  make_db(db, testing::language_schema() + kRows);
  const auto source = file_identity(db.string());
  ASSERT_TRUE(source);
  // Built from the database as it is, so only the format tells it apart.
  const std::string from_this_file =
      "CREATE TABLE verse_index_source(dev INTEGER, ino INTEGER, size INTEGER, mtime_ns INTEGER);"
      "INSERT INTO verse_index_source VALUES(" +
      std::to_string(source->dev) + ", " + std::to_string(source->ino) + ", " +
      std::to_string(source->size) + ", " + std::to_string(source->mtime_ns) +
      ");"
      "CREATE VIRTUAL TABLE verse_trigrams USING fts5(body, content='', detail=none, "
      "tokenize='trigram');"
      "INSERT INTO verse_trigrams(rowid, body) VALUES (1, 'La FOI' || char(10) || 'foi');";
  const std::string folds =
      "CREATE TABLE verse_folds(id INTEGER PRIMARY KEY, title TEXT, content TEXT, title_exact "
      "TEXT, content_exact TEXT);"
      "INSERT INTO verse_folds VALUES (1, 'la foi', 'foi', NULL, NULL);";
  const std::pair<const char*, std::string> cases[] = {
      {"unfolded trigrams only, no format", from_this_file},
      {"an earlier format", from_this_file + folds + "PRAGMA user_version = 1;"},
      {"a later format", from_this_file + folds + "PRAGMA user_version = 99;"},
  };
  for (const auto& [name, layout] : cases) {
    SCOPED_TRACE(name);
    fs::remove(verse_index_path(db.string()));
    make_db(verse_index_path(db.string()), layout);
    SqlService service;  // a start of the program with that file beside the database
    EXPECT_THROW(service.select(handle, kNarrowed, kFoi.values(true)), std::runtime_error);
    testing::wait_for_index(service, db);
    EXPECT_EQ(
        service.select(handle, "PRAGMA trigrams.user_version", json::array())[0]["user_version"],
        kVerseIndexFormat);
    EXPECT_EQ(service.select(handle, kNarrowed, kFoi.values(true)).size(), 4u);
  }
}

TEST_F(VerseIndexTest, LeavesThePageUnableToAttachFiles) {
  make_db(db, testing::language_schema());
  indexed();
  const auto other = (dir / "other.db").string();
  EXPECT_THROW(sql.execute(handle, "ATTACH '" + other + "' AS other", json::array()),
               std::runtime_error);
  sql.execute(handle, "DETACH trigrams", json::array());
  EXPECT_THROW(sql.execute(handle, "ATTACH '" + other + "' AS other", json::array()),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(VerseIndexTest, IsNotBuiltForADatabaseWithoutVerses) {
  const auto common = dir / "common.db";
  make_db(common, "CREATE TABLE sings(id INTEGER PRIMARY KEY, title TEXT);");
  sql.select("sqlite:" + common.string(), "SELECT * FROM sings", json::array());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(verse_index_path(common.string())));
}

TEST(VerseIndexBuild, LeavesNoPartFileWhenItFailsOrStopsAndLeavesAnotherBuildAlone) {
  TempDir dir;
  const auto db = (dir / "vigil9q4x_fr.db").string();
  const auto part = verse_index_path(db) + ".part";
  const std::atomic<bool> go = false;
  const std::atomic<bool> stop = true;
  // Verses without their text: the build fails halfway, its tables made.
  make_db(db,
          "CREATE TABLE verses (id INTEGER PRIMARY KEY, title TEXT);"
          "INSERT INTO verses (title) VALUES ('un'), ('deux');");
  EXPECT_THROW(build_verse_index(db, go), std::runtime_error);
  EXPECT_FALSE(fs::exists(part));
  // Asked to stop (the program closing): interrupted, or not kept if it was quicker.
  fs::remove(db);
  make_db(db, testing::language_schema() + kRows);
  try {
    build_verse_index(db, stop);
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(fs::exists(part));
  EXPECT_FALSE(fs::exists(verse_index_path(db)));
  // Another process's build, under its lock: left to it.
  testing::write_text(part, "being built");
  const UniqueFd other(::open(part.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
  build_verse_index(db, go);
  EXPECT_EQ(testing::read_text(part), "being built");
  EXPECT_FALSE(fs::exists(verse_index_path(db)));
  // Its writer gone, what it left is built over.
  ::flock(other.get(), LOCK_UN);
  build_verse_index(db, go);
  EXPECT_FALSE(fs::exists(part));
  EXPECT_TRUE(fs::exists(verse_index_path(db)));
}

}  // namespace
}  // namespace tolmar
