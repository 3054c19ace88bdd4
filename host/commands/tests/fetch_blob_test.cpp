/*
 * Tests the lookup of an image by name in real SQLite files, which gives either the bytes or an
 * error text. Before each test the fixture fills a new database with rows of different value
 * types, and `out` gathers what the lookup prints. The tests cover the line printed on success,
 * failures that print nothing, and a lookup made while another connection holds the lock.
 */
#include "commands/fetch_blob.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "core/sqlite_handles.hpp"
#include "test_support.hpp"

namespace tolmar {
namespace {

using testing::TempDir;

// Runs SQL on a fresh connection to `path` (creating the file), for building fixtures.
void exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  const SqliteText owned(message);
  const std::string text = message ? message : "";
  // Closed before the assertion, which returns from the function on failure. The message was
  // copied to `text` because `owned` holds SQLite's own allocation.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// A column declared BLOB converts nothing, so SQLite keeps 'not bytes' as text and 42 as an
// integer. `name` is not unique, which allows the two twice.jpg rows.
constexpr const char* kImages = R"(
  CREATE TABLE image_sermons (id INTEGER PRIMARY KEY, name TEXT, file BLOB);
  INSERT INTO image_sermons (name, file) VALUES
    ('sermon_1.jpg', x'FFD8FF00E0001020'),
    ('empty.jpg', x''),
    ('nothing.jpg', NULL),
    ('text.jpg', 'not bytes'),
    ('number.jpg', 42),
    ('twice.jpg', x'01'),
    ('twice.jpg', x'02');
)";

class FetchBlobTest : public ::testing::Test {
 protected:
  void SetUp() override { exec(db, kImages); }
  TempDir dir;
  std::string db = dir / "vigil9q4x_fr.db";
  std::ostringstream out;
};

TEST_F(FetchBlobTest, ReturnsTheBytesAndPrintsOneLine) {
  const auto outcome = fetch_blob(db, "sermon_1.jpg", out);
  ASSERT_TRUE(std::holds_alternative<Bytes>(outcome));
  // The zero at the fourth byte matters: reading the value as a C string would stop after 3 of the
  // 8 bytes.
  const std::vector<std::uint8_t> expected = {0xFF, 0xD8, 0xFF, 0x00, 0xE0, 0x00, 0x10, 0x20};
  EXPECT_EQ(std::get<Bytes>(outcome).data, expected);
  EXPECT_EQ(out.str(), "Fetched blob for sermon_1.jpg: 8 bytes\n");

  out.str("");
  const auto empty = fetch_blob(db, "empty.jpg", out);
  ASSERT_TRUE(std::holds_alternative<Bytes>(empty));
  EXPECT_TRUE(std::get<Bytes>(empty).data.empty());
  EXPECT_EQ(out.str(), "Fetched blob for empty.jpg: 0 bytes\n");

  out.str("");
  const auto first = fetch_blob(db, "twice.jpg", out);  // the first row wins
  ASSERT_TRUE(std::holds_alternative<Bytes>(first));
  EXPECT_EQ(std::get<Bytes>(first).data, std::vector<std::uint8_t>{0x01});
}

TEST_F(FetchBlobTest, FailuresGiveTheDatabaseTextAndNoLine) {
  const std::string no_table = dir / "no_table.db";
  exec(no_table, "CREATE TABLE other (x)");
  const std::string not_a_db = dir / "garbage.db";
  testing::write_file(not_a_db, std::string(4096, 'x'));

  struct Case {
    std::string path, name, error;
  };
  const Case cases[] = {
      {db, "missing.jpg", "Query returned no rows"},
      {db, "x' OR '1'='1", "Query returned no rows"},  // the name is a value, never SQL
      {db, "nothing.jpg", "Invalid column type Null at index: 0, name: file"},
      {db, "text.jpg", "Invalid column type Text at index: 0, name: file"},
      {db, "number.jpg", "Invalid column type Integer at index: 0, name: file"},
      {no_table, "sermon_1.jpg", "no such table: image_sermons"},
      {not_a_db, "sermon_1.jpg", "file is not a database"},
      {dir / "absent.db", "sermon_1.jpg", "unable to open database file"},
      {dir / "no_folder/absent.db", "sermon_1.jpg", "unable to open database file"},
  };
  for (const auto& c : cases) {
    const auto outcome = fetch_blob(c.path, c.name, out);
    ASSERT_TRUE(is_error(outcome)) << c.name;
    EXPECT_EQ(std::get<CommandError>(outcome).message, c.error) << c.path << " " << c.name;
  }
  // `out` is never cleared in the loop, so this one check covers all the cases.
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "absent.db")) << "a wrong path must not create a file";
}

TEST_F(FetchBlobTest, WaitsForAWriterInsteadOfFailing) {
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
  // An exclusive transaction keeps other connections from reading in SQLite's default journal
  // mode. The lookup succeeds only if it goes on waiting until the thread commits after 300 ms.
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  });
  const auto outcome = fetch_blob(db, "sermon_1.jpg", out);
  // The thread uses `writer`, so it must finish before the connection is closed.
  release.join();
  sqlite3_close(writer);
  EXPECT_TRUE(std::holds_alternative<Bytes>(outcome))
      << (is_error(outcome) ? std::get<CommandError>(outcome).message : "");
}

}  // namespace
}  // namespace tolmar
