// download_database end to end: a real HTTP server on 127.0.0.1, real SQLite files in a real
// data folder.
// Over 300 lines: one command's cases on one shared server and data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "commands/command_table.hpp"
#include "commands/database_check.hpp"
#include "core/sqlite_handles.hpp"
#include "http_test_server.hpp"
#include "test_support.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using json = nlohmann::json;
using testing::ReplyBox;

using Db = SqliteDb;

// Opens without SQLITE_OPEN_CREATE, so a missing file is not created. SQLite gives a handle even
// for most failed opens, and first_value then returns the error text.
Db open_db(const fs::path& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  return Db(raw);
}

// The first column of the first row, or SQLite's error text.
std::string first_value(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  std::string out = "<no row>";
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into `out`
    // first. An SQL NULL arrives as a null pointer and becomes "".
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out = text ? text : "";
  } else {
    out = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return out;
}

std::string schema_of(DatabaseKind kind) {
  return testing::read_file(std::filesystem::path(TOLMAR_SOURCE_DIR) / "resources/schema" /
                            (kind == DatabaseKind::common ? "common.sql" : "language.sql"));
}

// A database made by SQLite itself from `sql`.
void make_database_from(const fs::path& path, const std::string& sql) {
  fs::create_directories(path.parent_path());
  // Tables left in an old file would make CREATE TABLE fail; removing it lets one scratch path be
  // reused.
  fs::remove(path);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const Db db(raw);
  ASSERT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A language database of several pages whose sermon is titled `title`, plus `extra` SQL.
void make_database(const fs::path& path, const std::string& title, const std::string& extra = "") {
  // `title` goes into the SQL unescaped, so it must hold no single quote. The recursive query
  // counts i from 1 to 400 and stores 120 digits per verse; verse 2 is 15838 with zeros in front.
  // That is 48,000 bytes of text, well past one 4096-byte page. `extra` runs last and can change
  // these rows.
  make_database_from(
      path, schema_of(DatabaseKind::language) + "INSERT INTO sermons (number, title) VALUES (1, '" +
                title +
                "');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO verses (sermon_id, number, content) "
                "SELECT 1, i, printf('%0120d', i * 7919) FROM n;" +
                extra);
}

// Keeps the bytes of two sound databases to serve and compare. Both are made directly in `dir`,
// while the table's data folder is `dir`/data, which the fixture does not create. A test sets a
// route, calls start, waits on the box and then looks at the files and events.
class DownloadDatabaseTest : public ::testing::Test {
 protected:
  DownloadDatabaseTest() {
    make_database(dir.path() / "served.db", "Nouveau");
    served = testing::read_file(dir.path() / "served.db");
    make_database_from(dir.path() / "common.db", schema_of(DatabaseKind::common) +
                                                     "INSERT INTO albums (title) VALUES ('Un');");
    common = testing::read_file(dir.path() / "common.db");
  }

  std::unique_ptr<ReplyBox> start(const std::string& id, const std::string& route,
                                  const std::string& initial, bool is_common = false) {
    // The reply callback points at this box, so it lives on the heap and keeps its address when
    // returned. The caller must hold it until the reply arrives; a chained start(...)->error()
    // does.
    auto box = std::make_unique<ReplyBox>();
    EXPECT_TRUE(table.dispatch(
        "download_database",
        {{"id", id}, {"url", server.url(route)}, {"initial", initial}, {"isCommon", is_common}},
        box->reply()));
    return box;
  }

  fs::path data() const { return dir.path() / "data"; }

  // Order matters: `table` is built from `dir`, `downloads`, `events` and `out`, so they are
  // declared before it and destroyed after it.
  testing::TempDir dir;
  std::string served;
  std::string common;
  testing::HttpTestServer server;
  std::ostringstream out;
  DownloadManager downloads{out};
  testing::RecordingSink events;
  CommandTable table{downloads, events, testing::any_path(), out, dir.path() / "data"};
};

TEST_F(DownloadDatabaseTest, ASoundDatabaseTakesItsPlaceInTheDataFolder) {
  // Over 48,000 bytes in pieces of 8192 make at least six, and the pauses spread them out for
  // progress reports.
  server.route("/db/de-de", testing::fixed_body(served, 8192, 5ms));
  server.route("/db/common", testing::fixed_body(common));
  const fs::path german = data() / "de/vigil9q4x_de.db";
  // A first download into a home without the data folder: the command makes it.
  ASSERT_FALSE(fs::exists(data()));

  const json result = start("db-1", "/db/de-de", "de-DE")->value();

  EXPECT_EQ(result["status"], "Completed");
  EXPECT_EQ(result["file_path"], german.string());
  EXPECT_EQ(testing::read_file(german), served);
  EXPECT_FALSE(fs::exists(data() / "de/vigil9q4x_de.tmp"));
  const auto progress = events.progress("db-1");
  // Stops the test below three events, as size() - 2 would wrap round below two. The last event
  // must repeat the reply, and the one before it must show the download at 100 percent.
  ASSERT_GT(progress.size(), 2u);
  EXPECT_EQ(progress[progress.size() - 2]["status"], "Downloading");
  EXPECT_EQ(progress[progress.size() - 2]["percent"], 100.0);
  EXPECT_EQ(progress.back(), result);

  EXPECT_EQ(start("db-2", "/db/common", "de-de", true)->value()["status"], "Completed");
  EXPECT_EQ(testing::read_file(data() / "common/common.db"), common);
  // The check opened the files read-only: nothing was left beside them.
  for (const auto& entry : fs::recursive_directory_iterator(data())) {
    if (entry.is_regular_file()) {
      // SQLite's side files lengthen the whole name, as in common.db-wal, whose extension is
      // ".db-wal", so they fail this comparison too.
      EXPECT_EQ(entry.path().extension(), ".db") << entry.path();
    }
  }
}

// Bytes of a database made from `sql`.
std::string database_bytes(const fs::path& scratch, const std::string& sql) {
  make_database_from(scratch, sql);
  return testing::read_file(scratch);
}

TEST_F(DownloadDatabaseTest, WhatIsNotAWholeSoundDatabaseLeavesTheWorkingOneAnswering) {
  const fs::path french = data() / "fr/vigil9q4x_fr.db";
  make_database(french, "Ancien");
  const std::string before = testing::read_file(french);
  // Stays open through all the cases. On POSIX systems a connection goes on reading the old file
  // after a rename puts another in its place, so it shows damage done in place but not a
  // replacement; comparing the bytes with `before` covers that.
  const Db reader = open_db(french);
  ASSERT_EQ(first_value(reader.get(), "SELECT title FROM sermons"), "Ancien");

  // Keeps the length and the first 4096 bytes, SQLite's default page size. The file header is thus
  // right, and the damage shows only when later pages are read.
  std::string header_then_noise = served.substr(0, 4096);
  header_then_noise += testing::pattern_bytes(served.size() - 4096);
  const std::string html = "<!doctype html><title>502 Bad Gateway</title><h1>Bad Gateway</h1>";
  const fs::path scratch = dir.path() / "scratch.db";
  const std::string no_tables =
      database_bytes(scratch,
                     "CREATE TABLE sermons (id INTEGER PRIMARY KEY, title TEXT);"
                     "INSERT INTO sermons (title) VALUES ('Nouveau');");
  // Without a write SQLite would leave a file of zero bytes; setting user_version makes it write a
  // header but no tables.
  const std::string empty_database = database_bytes(scratch, "PRAGMA user_version = 1;");
  std::string no_column_sql = schema_of(DatabaseKind::language);
  // The first match has to be the column of `verses`. The 15 characters stop at the comma and
  // leave the newline, which SQL ignores. If nothing matches, replace throws instead of letting an
  // unchanged schema through.
  no_column_sql.replace(no_column_sql.find("  content TEXT,\n"), 15, "");
  const std::string no_column = database_bytes(scratch, no_column_sql);
  // CAST changes only the type, so SQLite stores the bytes as text without checking them. Verse
  // 399 of 400 would be missed by a check of the first rows alone.
  make_database(scratch, "Nouveau",
                "UPDATE verses SET content = CAST(X'C328E280FF' AS TEXT) "
                "WHERE number = 399;");
  const std::string bad_text = testing::read_file(scratch);
  // A surrogate fits the pattern of a three-byte sequence, yet UTF-8 excludes it, so checking lead
  // and continuation bytes is not enough.
  make_database(scratch, "Nouveau", "UPDATE sermons SET title = CAST(X'EDA080' AS TEXT);");
  const std::string surrogate_text = testing::read_file(scratch);
  make_database(scratch, "Nouveau", "DELETE FROM sermons;");
  const std::string no_sermon = testing::read_file(scratch);
  // Each row fails for one reason: no title, a number that is not numeric, or not active. The
  // UPDATE has no WHERE, so it must come before the inserts; after them it would clear all three
  // titles and hide the other reasons.
  make_database(scratch, "Nouveau",
                "UPDATE sermons SET title = NULL;"
                "INSERT INTO sermons (number, title) VALUES ('abc', 'Deux');"
                "INSERT INTO sermons (number, title, is_active) VALUES (3, 'Trois', 0);");
  const std::string no_readable_sermon = testing::read_file(scratch);
  struct Case {
    const char* name;
    testing::HttpHandler handler;
    std::string error;  // empty: any error text
    bool is_common = false;
  };
  // Half the file under a matching Content-Length gets past a comparison of lengths, so the
  // database check must refuse it. The length claims are 2 << 30, or 2,147,483,648 bytes, and 1 <<
  // 62, about 4.6 quintillion, which must fail for want of disk space.
  const Case cases[] = {
      {"an HTML error page", testing::fixed_body(html), "file is not a database"},
      {"random bytes", testing::fixed_body(testing::pattern_bytes(served.size())),
       "file is not a database"},
      {"an empty body", testing::fixed_body(""), "file is not a database"},
      {"a truncated file with a matching length",
       testing::fixed_body(served.substr(0, served.size() / 2)), ""},
      {"a sound first page followed by noise", testing::fixed_body(header_then_noise), ""},
      // The bytes that came form a sound database, yet the server announced more.
      {"a body cut short of its announced length",
       testing::cut_after(served + std::string(8192, '\0'), served.size()), ""},
      {"a body without a declared length", testing::chunked_body(served, 4096),
       "No content-length header in response."},
      {"a 2 GB length claim", testing::claims_length(std::uint64_t{2} << 30, served), ""},
      {"a length claim beyond the free disk space",
       testing::claims_length(std::uint64_t{1} << 62, served), "No space left on device"},
      {"a database without the expected tables", testing::fixed_body(no_tables),
       "no table biographies"},
      {"a database without any table", testing::fixed_body(empty_database), "no table biographies"},
      {"a table without an expected column", testing::fixed_body(no_column),
       "no column verses.content"},
      {"text columns with invalid UTF-8", testing::fixed_body(bad_text),
       "text that is not UTF-8 in verses.content"},
      {"text with an encoded surrogate", testing::fixed_body(surrogate_text),
       "text that is not UTF-8 in sermons.title"},
      {"a language database without sermons", testing::fixed_body(no_sermon),
       "no sermon that can be shown"},
      {"a language database whose sermons all lack a title, a number or being active",
       testing::fixed_body(no_readable_sermon), "no sermon that can be shown"},
      {"a language database offered as the common one", testing::fixed_body(served),
       "no table albums", true},
  };
  const fs::path common_db = data() / "common/common.db";
  fs::create_directories(common_db.parent_path());
  testing::write_file(common_db, common);
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "bad-" + std::to_string(++n);
    server.route("/" + id, c.handler);
    const std::string error = start(id, "/" + id, "fr-fr", c.is_common)->error();
    // error() answers "<no error>" for a success, so this also guards the cases that accept any
    // text.
    EXPECT_NE(error, "<no error>") << c.name;
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_TRUE(testing::read_file(french) == before) << c.name;
    EXPECT_TRUE(testing::read_file(common_db) == common) << c.name;
    EXPECT_EQ(first_value(reader.get(), "SELECT title FROM sermons"), "Ancien") << c.name;
    const auto progress = events.progress(id);
    for (const auto& record : progress) EXPECT_NE(record["status"], "Completed") << c.name;
    ASSERT_FALSE(progress.empty()) << c.name;
    EXPECT_EQ(progress.back()["status"], "Failed") << c.name;
    // Nothing of the refused download is left: no partial file, no registered download.
    EXPECT_FALSE(fs::exists(data() / "fr/vigil9q4x_fr.tmp")) << c.name;
    EXPECT_FALSE(fs::exists(data() / "common/common.tmp")) << c.name;
    EXPECT_TRUE(downloads.ids().empty()) << c.name;
  }
  EXPECT_EQ(first_value(open_db(french).get(), "SELECT title FROM sermons"), "Ancien");
}

TEST_F(DownloadDatabaseTest, AFailedFirstDownloadLeavesNoEmptyLanguageFolder) {
  // The two routes fail at different stages: /cut during the transfer, after half of the announced
  // bytes, and /html in the check of a body that arrived whole.
  server.route("/cut", testing::cut_after(served, served.size() / 2));
  server.route("/html", testing::fixed_body("<h1>Bad Gateway</h1>"));
  fs::create_directories(data() / "es");
  testing::write_file(data() / "es/notes.txt", "kept");
  struct Case {
    const char* route;
    const char* initial;
    fs::path folder;
    bool kept;  // the folder was there before, or holds something else
  };
  const Case cases[] = {
      {"/cut", "de-de", data() / "de", false},
      {"/html", "it-it", data() / "it", false},
      {"/cut", "es-es", data() / "es", true},
  };
  for (const auto& c : cases) {
    EXPECT_NE(start(c.initial, c.route, c.initial)->error(), "<no error>") << c.initial;
    // Read right after the reply, so the folder must be gone by the time the command answers.
    EXPECT_EQ(fs::exists(c.folder), c.kept) << c.initial;
  }
  EXPECT_EQ(testing::read_file(data() / "es/notes.txt"), "kept");
}

TEST_F(DownloadDatabaseTest, ThePageNamesADatabaseNeverAPath) {
  server.route("/db", testing::fixed_body(served));
  // The third case passes the path argument that download_audio takes; it does not stand in for
  // `initial`, which is reported before `isCommon`, also absent there.
  const std::pair<json, std::string> cases[] = {
      {{{"id", "p1"}, {"url", server.url("/db")}, {"initial", "../../etc"}, {"isCommon", false}},
       "Invalid format: ../../etc must be in the format 'AA-AA{BC}'"},
      {{{"id", "p2"}, {"url", server.url("/db")}, {"initial", "fr-fr"}},
       "missing argument `isCommon`"},
      {{{"id", "p3"}, {"url", server.url("/db")}, {"fileFullPath", dir / "x.db"}},
       "missing argument `initial`"},
  };
  for (const auto& [args, error] : cases) {
    // One box per call: a used box already holds a reply, so error() would return the earlier
    // text.
    ReplyBox box;
    table.dispatch("download_database", args, box.reply());
    EXPECT_EQ(box.error(), error) << args.dump();
  }
  ReplyBox box;
  CommandTable without_data(downloads, events, testing::any_path(), out);
  without_data.dispatch(
      "download_database",
      {{"id", "p4"}, {"url", server.url("/db")}, {"initial", "fr-fr"}, {"isCommon", false}},
      box.reply());
  EXPECT_EQ(box.error(), "the data folder is unknown");
  // A refusal must come before any connection to the server is made.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(downloads.ids().empty());
}

TEST(DatabaseCheck, AnswersWhatIsWrongOrNothing) {
  testing::TempDir dir;
  make_database(dir.path() / "good.db", "x");
  EXPECT_EQ(database_file_problem(dir.path() / "good.db", DatabaseKind::language), "");
  // Characters that mean something in a URI are part of the name.
  const fs::path odd = dir.path() / "a ?#%&b.db";
  fs::copy_file(dir.path() / "good.db", odd);
  EXPECT_EQ(database_file_problem(odd, DatabaseKind::language), "");
  EXPECT_EQ(database_file_problem(dir.path() / "missing.db", DatabaseKind::language),
            "file is not a database");
  // Names differ from the schema's only in case, and extra tables and columns do no harm.
  std::string cased = schema_of(DatabaseKind::common);
  // Both replacements are as long as what they replace, 19 and 9 characters. The second search
  // runs on to country_id to pick the right `libelle`, but changes only the name.
  cased.replace(cased.find("CREATE TABLE albums"), 19, "CREATE TABLE ALBUMS");
  cased.replace(cased.find("  libelle TEXT,\n  country_id"), 9, "  LIBELLE");
  make_database_from(dir.path() / "cased.db", cased +
                                                  "ALTER TABLE cities ADD COLUMN later TEXT;"
                                                  "CREATE TABLE later (x);");
  EXPECT_EQ(database_file_problem(dir.path() / "cased.db", DatabaseKind::common), "");
  EXPECT_EQ(database_file_problem(dir.path() / "cased.db", DatabaseKind::language),
            "no table biographies");
  // These are good.db, the oddly named copy and cased.db: looking at missing.db created nothing,
  // and no side files remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(DatabaseCheck, TakesADatabaseWhoseBadRowsCostOnlyThemselves) {
  testing::TempDir dir;
  // One sermon the reader can show is enough; the others' faults are the reader's to skip.
  make_database(dir.path() / "some-bad.db", "Bon",
                "INSERT INTO sermons (number, title) VALUES (2, NULL);"
                "INSERT INTO sermons (number, title) VALUES ('abc', 'Lettres');"
                "UPDATE verses SET verse_links = 'garbage{' WHERE number = 2;"
                "UPDATE verses SET content = NULL WHERE number = 3;");
  // Only "Bon" has both a title and a numeric number. Broken links or NULL content in single
  // verses are tolerated, whereas text that is not UTF-8 refuses the whole database.
  EXPECT_EQ(database_file_problem(dir.path() / "some-bad.db", DatabaseKind::language), "");
}

}  // namespace
}  // namespace tolmar
