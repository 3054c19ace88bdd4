// The verse index against the plain LIKE scan: for a table of texts, the page's query narrowed by
// the index gives exactly the rows, in the same order, as the query without it, on hand-made rows,
// the sample databases and a large generated one.
#include "services/verse_index.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/unique_fd.hpp"
#include "services/sql_service.hpp"
#include "services/tests/make_db.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::make_db;
using testing::TempDir;

// The front end's verse search (frontend/features/sermons/queries/verses.ts), with and without the
// index.
const std::string kColumns =
    "SELECT v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, "
    "s.number as sermon_number ";
const std::string kCondition = "s.is_active = 1 AND (v.title LIKE ? OR v.content LIKE ?)";
const std::string kPlain =
    "FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id WHERE " + kCondition;
const std::string kNarrowed =
    "FROM trigrams.verse_trigrams t INNER JOIN verses v ON v.id = t.rowid "
    "INNER JOIN sermons s ON v.sermon_id = s.id WHERE verse_trigrams MATCH trigram_match(?) AND " +
    kCondition;
const std::string kSearch = kColumns + kPlain + " ORDER BY v.id DESC";
const std::string kIndexed = kColumns + kNarrowed + " ORDER BY t.rowid DESC";
const std::string kPage = " LIMIT ? OFFSET ?";
const std::string kCount = "SELECT COUNT(*) as total ";

const char* const kTexts[] = {"foi",
                              "FOI",
                              "Foi",
                              "été",
                              "ÉTÉ",
                              "Été",
                              "etre",
                              "100 %",
                              "%foi",
                              "f%i",
                              "fo_",
                              "a_b",
                              "(dit",
                              "(Tl.",
                              ")",
                              "de la",
                              "la foi (dit-il)",
                              "Слово",
                              "слово",
                              "СЛОВО",
                              "ово",
                              "上帝的",
                              "帝的话",
                              "的话语",
                              "\"quo",
                              "l'é",
                              "x''y",
                              "   ",
                              "zzzz",
                              "<b>",
                              "[Tl.14v",
                              "%",
                              "_",
                              "(",
                              "fo",
                              "上帝",
                              "e",
                              "Со"};

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kRows = R"(
  INSERT INTO sermons (id, number, chapter, title, is_active) VALUES
    (1, 1, 'Tl.1', 'Un', 1), (2, 2, 'Tl.2', 'Deux', 1), (3, 3, 'Tl.3', 'Caché', 0);
  INSERT INTO verses (id, sermon_id, number, title, content) VALUES
    (1, 1, 1, 'La FOI', 'Au commencement était la <b>foi</b>'),
    (2, 1, 2, NULL, 'La foi (dit-il) vient de l''écoute, à 100 % et 100%'),
    (3, 1, 3, 'Été', 'ÉTÉ comme été, ETRE et être'),
    (4, 2, 1, NULL, 'Слово было у Бога, СЛОВО и слово'),
    (5, 2, 2, '上帝的话语', '上帝的话语是光'),
    (6, 2, 3, 'a_b et a-b', 'fo_ fox foi "quoted" x''y'),
    (7, 2, 4, NULL, 'Voir [Tl.14v71] et (Tl.4)   trois espaces'),
    (8, 3, 1, 'foi cachée', 'foi Слово 上帝的话语'),
    (9, 2, 5, 'titre seul foi', NULL);
)";

class VerseIndexTest : public ::testing::Test {
 protected:
  TempDir dir;
  SqlService sql;

  static json rows(SqlService& service, const std::string& handle, const std::string& query,
                   const json& values) {
    return service.select(handle, query, values);
  }

  // The plain scan opens the database, which starts the index build; waits for it to attach.
  std::string indexed(const fs::path& db) {
    const std::string handle = "sqlite:" + db.string();
    sql.load(handle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (;;) {
      try {
        sql.select(handle, "SELECT count(*) FROM trigrams.verse_trigrams", json::array());
        return handle;
      } catch (const std::exception&) {
        if (std::chrono::steady_clock::now() > deadline) throw;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  void expect_same_hits(const std::string& handle) {
    for (const std::string text : kTexts) {
      SCOPED_TRACE(text);
      const std::string term = "%" + text + "%";
      const auto plain = sql.select(handle, kSearch, json{term, term});
      if (trigram_match(text).empty()) continue;  // the page scans for these
      EXPECT_EQ(sql.select(handle, kIndexed, json{text, term, term}), plain);
      // A page deep in the hits and the count, as the dialog asks them.
      EXPECT_EQ(sql.select(handle, kIndexed + kPage, json{text, term, term, 50, 10}),
                sql.select(handle, kSearch + kPage, json{term, term, 50, 10}));
      EXPECT_EQ(sql.select(handle, kCount + kNarrowed, json{text, term, term}),
                sql.select(handle, kCount + kPlain, json{term, term}));
    }
  }
};

TEST(TrigramMatch, QuotesEachPieceOfTheRunsBetweenWildcards) {
  const std::pair<std::string, std::string> cases[] = {
      {"foi", R"("foi")"},
      {"fois", R"("foi" AND "ois")"},
      {"fo", ""},
      {"f%oi_x", ""},
      {"ab%cde", R"("cde")"},
      {"été", R"("été")"},
      {"上帝的话", R"("上帝的" AND "帝的话")"},
      {"a\"bc", R"("a""b" AND """bc")"},
      {"aaaa", R"("aaa")"},
  };
  for (const auto& [text, query] : cases) EXPECT_EQ(trigram_match(text), query) << text;
}

TEST_F(VerseIndexTest, GivesTheHitsOfThePlainScanOnHandMadeRows) {
  const auto db = dir / "fr" / "vigil9q4x_fr.db";
  fs::create_directories(db.parent_path());
  make_db(db, read_text(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql") + kRows);
  const auto handle = indexed(db);
  expect_same_hits(handle);
  // Spot checks that the table above means something.
  auto ids = [&](const std::string& text) {
    std::vector<long long> found;
    const std::string term = "%" + text + "%";
    for (const auto& row : sql.select(handle, kIndexed, json{text, term, term}))
      found.push_back(row["id"].get<long long>());
    return found;
  };
  EXPECT_EQ(ids("foi"), (std::vector<long long>{9, 6, 2, 1}));
  EXPECT_EQ(ids("été"), (std::vector<long long>{3}));  // accents match only in the same case
  EXPECT_EQ(ids("слово"), (std::vector<long long>{4}));
  EXPECT_EQ(ids("100 %"), (std::vector<long long>{2}));
}

TEST_F(VerseIndexTest, GivesTheHitsOfThePlainScanOnTheSampleDatabases) {
  for (const char* lang : {"fr", "en", "es", "pt"}) {
    SCOPED_TRACE(lang);
    const auto source = fs::path(TOLMAR_SOURCE_DIR) / "resources" / lang /
                        (std::string("vigil9q4x_") + lang + ".db");
    if (!fs::exists(source)) GTEST_SKIP() << "sample databases not built";
    const auto db = dir / lang / source.filename();
    fs::create_directories(db.parent_path());
    fs::copy_file(source, db);
    expect_same_hits(indexed(db));
  }
}

TEST_F(VerseIndexTest, GivesTheHitsOfThePlainScanOnALargeDatabase) {
  const auto db = dir / "large" / "vigil9q4x_fr.db";
  const std::string command = std::string(TOLMAR_SOURCE_DIR) +
                              "/tools/make-large-db/make-large-db.sh '" + db.string() +
                              "' 200 300 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  expect_same_hits(indexed(db));
}

TEST_F(VerseIndexTest, IsSetAsideWhenStaleAndBuiltAgain) {
  const auto db = dir / "fr" / "vigil9q4x_fr.db";
  fs::create_directories(db.parent_path());
  const auto schema = read_text(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql");
  make_db(db, schema + kRows);
  const auto handle = indexed(db);
  const auto narrowed = kIndexed;
  const json foi{"foi", "%foi%", "%foi%"};
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 4u);

  // Replaced whole by another version, as a download does: the old index no longer answers.
  const auto next = dir / "next.db";
  make_db(next, schema + kRows +
                    "INSERT INTO verses (id, sermon_id, number, content) "
                    "VALUES (10, 1, 9, 'une foi nouvelle');");
  fs::rename(next, db);
  EXPECT_THROW(sql.select(handle, narrowed, foi), std::runtime_error);
  indexed(db);
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 5u);

  // A write through the service makes it stale as well.
  sql.execute(handle, "DELETE FROM verses WHERE id = 10", json::array());
  EXPECT_THROW(sql.select(handle, narrowed, foi), std::runtime_error);
  indexed(db);
  EXPECT_EQ(sql.select(handle, narrowed, foi).size(), 4u);
}

TEST_F(VerseIndexTest, LeavesThePageUnableToAttachFiles) {
  const auto db = dir / "fr" / "vigil9q4x_fr.db";
  fs::create_directories(db.parent_path());
  make_db(db, read_text(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql"));
  const auto handle = indexed(db);
  const auto other = (dir / "other.db").string();
  EXPECT_THROW(sql.execute(handle, "ATTACH '" + other + "' AS other", json::array()),
               std::runtime_error);
  sql.execute(handle, "DETACH trigrams", json::array());
  EXPECT_THROW(sql.execute(handle, "ATTACH '" + other + "' AS other", json::array()),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(VerseIndexTest, IsNotBuiltForADatabaseWithoutVerses) {
  const auto db = dir / "common.db";
  make_db(db, "CREATE TABLE sings(id INTEGER PRIMARY KEY, title TEXT);");
  const auto handle = "sqlite:" + db.string();
  sql.select(handle, "SELECT * FROM sings", json::array());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(verse_index_path(db.string())));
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
  make_db(db, read_text(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql") + kRows);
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
