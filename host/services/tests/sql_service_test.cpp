/*
 * Runs SqlService against real database files in a temporary folder. make_db writes each file
 * through the SQLite C API, load turns a "sqlite:" handle into an open connection, and select,
 * execute and close use that handle afterwards. The tests cover how values cross between JSON and
 * SQLite, which handles and statements are refused, what happens when the file is absent or
 * replaced, and on which thread asynchronous answers arrive.
 */
#include "services/sql_service.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/main_thread.hpp"
#include "services/tests/make_db.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

using nlohmann::json;
using testing::make_db;
using testing::TempDir;

// GoogleTest builds a new fixture for each test, so no connection or file carries over. The order
// of the members matters: sql is destroyed before dir, so the service is gone when the folder is
// removed.
class SqlServiceTest : public ::testing::Test {
 protected:
  TempDir dir;
  SqlService sql;
  std::string handle_of(const std::string& name) { return "sqlite:" + (dir / name).string(); }
};

TEST_F(SqlServiceTest, MapsEveryColumnTypeInColumnOrder) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would show. The column names are out of alphabetical order, so sorted keys would show too.
  make_db(dir / "a.db",
          "CREATE TABLE t(z INTEGER, a REAL, m TEXT, n TEXT, b BLOB);"
          "INSERT INTO t VALUES(9007199254740993, 2.5, 'héllo', NULL, x'00FF10');");
  const auto db = sql.load(handle_of("a.db"));
  EXPECT_EQ(db, handle_of("a.db"));

  const auto rows = sql.select(db, "SELECT * FROM t", json::array());
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows[0];
  // Comparing the dumped text checks the key order and the number format along with the values.
  // The blob x'00FF10' becomes the array 0, 255, 16.
  EXPECT_EQ(row.dump(), R"({"z":9007199254740993,"a":2.5,"m":"héllo","n":null,"b":[0,255,16]})");
}

TEST_F(SqlServiceTest, AnswersRowsAsArraysWithOneColumnList) {
  make_db(dir / "a.db",
          "CREATE TABLE t(z INTEGER, a REAL, m TEXT, n TEXT, b BLOB);"
          "INSERT INTO t VALUES(9007199254740993, 2.5, 'héllo', NULL, x'00FF10'), (1, 0, '', 'x', "
          "x'');");
  const auto db = sql.load(handle_of("a.db"));

  struct Case {
    const char* query;
    const char* answer;
  };
  // The array form can carry two columns named z, which an object keyed by name could not. The
  // integer 0 stored in a REAL column comes back as 0.0, and the empty text and empty blob stay
  // distinct from null.
  const Case cases[] = {
      {"SELECT * FROM t ORDER BY z DESC",
       R"({"columns":["z","a","m","n","b"],"rows":[[9007199254740993,2.5,"héllo",null,[0,255,16]],)"
       R"([1,0.0,"","x",[]]]})"},
      // No rows still names the columns; a repeated name stays in the list, as SQLite names it.
      {"SELECT z, m AS z FROM t WHERE z < 0", R"({"columns":["z","z"],"rows":[]})"},
      {"SELECT z, m AS z FROM t WHERE z = 1", R"({"columns":["z","z"],"rows":[[1,""]]})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sql.select(db, c.query, json::array(), RowForm::arrays).dump(), c.answer) << c.query;
}

TEST_F(SqlServiceTest, BindsValuesToPlaceholdersInOrder) {
  make_db(dir / "a.db",
          "CREATE TABLE t(id INTEGER, name TEXT, score REAL, flag INTEGER, extra TEXT);"
          "INSERT INTO t VALUES(1, 'one', 1.5, 1, NULL), (2, 'two', 2.5, 0, 'x');");
  const auto db = sql.load(handle_of("a.db"));

  struct Case {
    const char* query;
    json values;
    std::vector<long long> ids;
  };
  // The braces around the values make a JSON array, even around a single one. With 0 and 2.0 the
  // second query keeps id 1, since its score is 1.5 and the other is 2.5. The null case uses IS
  // because = matches no row when the value is NULL.
  const Case cases[] = {
      {"SELECT id FROM t WHERE name = ? ORDER BY id", {"two"}, {2}},
      {"SELECT id FROM t WHERE id > ? AND score < ? ORDER BY id", {0, 2.0}, {1}},
      {"SELECT id FROM t WHERE flag = ? ORDER BY id", {true}, {1}},
      {"SELECT id FROM t WHERE extra IS ? ORDER BY id", {nullptr}, {1}},
      {"SELECT id FROM t WHERE name LIKE ? ORDER BY id", {"%o%"}, {1, 2}},
      // A value that looks like SQL stays a value.
      {"SELECT id FROM t WHERE name = ? ORDER BY id", {"one' OR '1'='1"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<long long> ids;
    // The ids are compared as a list, which is why the queries sort by id.
    for (const auto& row : sql.select(db, c.query, c.values)) ids.push_back(row["id"]);
    EXPECT_EQ(ids, c.ids) << c.query << " with " << c.values.dump();
  }
}

// SQLite creates an absent file when it opens one with its default flags, so the test looks for
// the file after each call. select is tried as well because it opens a handle on demand.
TEST_F(SqlServiceTest, AbsentFileIsAnErrorAndIsNotCreated) {
  EXPECT_ANY_THROW(sql.load(handle_of("missing.db")));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
  EXPECT_ANY_THROW(sql.select(handle_of("missing.db"), "SELECT 1", json::array()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

TEST_F(SqlServiceTest, RefusesHandlesThatAreNotAbsoluteSqlitePaths) {
  // The first handle has the prefix but a relative path; the second is absolute but lacks the
  // prefix.
  EXPECT_ANY_THROW(sql.load("sqlite:relative.db"));
  EXPECT_ANY_THROW(sql.load((dir / "a.db").string()));
}

TEST_F(SqlServiceTest, ReportsSqlErrors) {
  make_db(dir / "a.db", "CREATE TABLE t(id INTEGER);");
  const auto db = sql.load(handle_of("a.db"));
  try {
    sql.select(db, "SELECT nope FROM t", json::array());
    // FAIL returns from the test and throws nothing, so the handler below does not swallow it.
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "no such column: nope");
  }
  // Two values for one placeholder are refused; the extra one is not dropped.
  EXPECT_ANY_THROW(sql.select(db, "SELECT ?", json::array({1, 2})));
}

TEST_F(SqlServiceTest, AttachIsRefusedSoNoOtherFileIsOpenedOrCreated) {
  make_db(dir / "a.db", "CREATE TABLE t(id INTEGER);");
  const auto db = sql.load(handle_of("a.db"));
  const auto other = (dir / "other.db").string();
  // Unrefused, ATTACH would create the absent file, so its absence afterwards shows that the
  // statement did not run.
  EXPECT_ANY_THROW(sql.execute(db, "ATTACH DATABASE ? AS o", json{other}));
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(SqlServiceTest, ReopensAFileReplacedWholeSinceTheLastQuery) {
  make_db(dir / "a.db", "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('old');");
  const auto db = sql.load(handle_of("a.db"));
  EXPECT_EQ(sql.select(db, "SELECT v FROM t", json::array())[0]["v"], "old");

  // The way the front end replaces a database: a new file renamed over the old one.
  make_db(dir / "new.db", "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('new');");
  // After the rename the path leads to a new file, while a connection opened earlier would still
  // read the old one. load has to notice this.
  std::filesystem::rename(dir / "new.db", dir / "a.db");
  // load gave back the handle it was passed, so the result can be loaded again.
  EXPECT_EQ(sql.select(sql.load(db), "SELECT v FROM t", json::array())[0]["v"], "new");
}

TEST_F(SqlServiceTest, ExecuteReportsChangesAndOwnWritesDoNotLoseThem) {
  make_db(dir / "a.db", "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);");
  const auto db = sql.load(handle_of("a.db"));
  const auto first = sql.execute(db, "INSERT INTO t(v) VALUES(?), (?)", json{"a", "b"});
  EXPECT_EQ(first.rows_affected, 2);
  // The table was empty, so the two rows get ids 1 and 2, and the last one is reported.
  EXPECT_EQ(first.last_insert_id, 2);
  const auto update = sql.execute(db, "UPDATE t SET v = ? WHERE id > ?", json{"c", 0});
  EXPECT_EQ(update.rows_affected, 2);
  // Reads the update back through the same handle: the service must not lose its own writes by
  // taking the changed file for a replaced one. A null stands for no values, as an empty array
  // does elsewhere.
  EXPECT_EQ(sql.select(db, "SELECT count(*) AS n FROM t WHERE v = 'c'", nullptr)[0]["n"], 2);
}

TEST_F(SqlServiceTest, CloseForgetsTheConnection) {
  make_db(dir / "a.db", "CREATE TABLE t(id INTEGER);");
  const auto db = sql.load(handle_of("a.db"));
  // The result tells whether there was a connection to close, so the second call answers false.
  EXPECT_TRUE(sql.close(db));
  EXPECT_FALSE(sql.close(db));
  EXPECT_NO_THROW(sql.select(db, "SELECT * FROM t", nullptr));  // opens again on demand
}

TEST_F(SqlServiceTest, SelectAsyncAnswersOnTheMainThread) {
  make_db(dir / "a.db", "CREATE TABLE t(id INTEGER); INSERT INTO t VALUES(7);");
  const auto db = sql.load(handle_of("a.db"));
  const auto main_thread = std::this_thread::get_id();

  std::vector<CommandOutcome> outcomes;
  std::vector<std::thread::id> threads;
  // Appends to both lists without a lock, which relies on the replies coming on one thread; the
  // loop at the end checks this.
  auto reply = [&](CommandOutcome outcome) {
    outcomes.push_back(std::move(outcome));
    threads.push_back(std::this_thread::get_id());
  };
  sql.select_async(db, "SELECT id FROM t", json::array(), RowForm::objects, reply);
  sql.select_async(db, "SELECT broken", json::array(), RowForm::objects, reply);
  sql.select_async(db, "SELECT id FROM t", json::array(), RowForm::arrays, reply);
  // Replies run while the main thread pumps, so nothing arrives before this call. The assertion
  // stops the test before the outcomes are indexed.
  ASSERT_TRUE(pump_main_until([&] { return outcomes.size() == 3; }, 5000));

  // The answers are expected in the order of the calls, and the failed query in the middle does
  // not stop the third.
  EXPECT_EQ(std::get<Json>(outcomes[0]), Json::parse(R"([{"id":7}])"));
  EXPECT_EQ(std::get<CommandError>(outcomes[1]).message, "no such column: broken");
  EXPECT_EQ(std::get<Json>(outcomes[2]), Json::parse(R"({"columns":["id"],"rows":[[7]]})"));
  for (auto id : threads) EXPECT_EQ(id, main_thread);
}

}  // namespace
}  // namespace tolmar
