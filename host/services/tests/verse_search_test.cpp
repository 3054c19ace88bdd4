// The page's verse search through the verse index against the plain scan over the folded text:
// for a table of texts, in both forms and with several terms, the index gives exactly the rows,
// in the same order, as the query without it, on hand-made rows, the sample databases and a large
// generated one; and the folding table's texts, each a verse, are found by each of their forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "search/trigram_query.hpp"
#include "services/sql_service.hpp"
#include "services/tests/indexed_database.hpp"
#include "services/tests/page_search.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Fold;
using testing::PageSearch;
using testing::TempDir;

const std::string kColumns =
    "v.id, v.sermon_id, v.number, v.title, v.content, v.verse_links, s.is_active, "
    "s.number as sermon_number";
const std::string kPage = " LIMIT ? OFFSET ?";

const char* const kTexts[] = {
    "foi",     "FOI",    "Foi",    "été",      "ÉTÉ",    "Été",
    "ete",     "etre",   "100 %",  "%foi",     "f%i",    "fo_",
    "a_b",     "(dit",   "(Tl.",   ")",        "de la",  "la foi (dit-il)",
    "Слово",   "слово",  "СЛОВО",  "ово",      "Свет",   "свет",
    "上帝的",  "帝的话", "的话语", "\"quo",    "l'é",    "x''y",
    "   ",     "zzzz",   "<b>",    "[Tl.14v",  "%",      "_",
    "(",       "fo",     "上帝",   "e",        "Со",     "ecole",
    "ÉCOLE",   "coeur",  "cœur",   "بسم",      "بِسْمِ",    "الرحمن",
    "strasse", "STRAẞE", "ﬁ",      "İstanbul", "lumiere"};

// Several terms, each found anywhere in the verse.
const std::vector<std::vector<std::string>> kTermSets = {
    {"foi", "la"},      {"la", "foi"},   {"foi", "100 %"},        {"слово", "бога"},
    {"ecole", "coeur"}, {"fo", "foi"},   {"de la", "foi", "dit"}, {"zzzz", "foi"},
    {"lumiere", "foi"}, {"бога", "свет"}};

// Today's query before folding: the raw LIKE over the stored text.
std::string raw_like_query(const std::string& columns) {
  return "SELECT " + columns +
         " FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id WHERE s.is_active = 1 AND "
         "(v.title LIKE ? OR v.content LIKE ?)";
}

bool is_ascii(const std::string& text) {
  for (const unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

class VerseSearchTest : public ::testing::Test {
 protected:
  TempDir dir;
  SqlService sql;

  void expect_same_hits(const std::string& handle, const PageSearch& search) {
    SCOPED_TRACE(::testing::PrintToString(search.terms) +
                 (search.fold == Fold::search ? " search" : " exact"));
    const auto plain = search.query(kColumns, false);
    const auto indexed = search.query(kColumns, true);
    const std::string order = " ORDER BY v.id DESC";
    const auto hits = sql.select(handle, plain + order, search.values(false));
    std::vector<std::string> folded;
    for (const auto& t : search.terms) folded.push_back(search_fold_sql(handle, t));
    if (trigram_match(folded).empty()) return;  // the page scans for these
    EXPECT_EQ(sql.select(handle, indexed + " ORDER BY t.rowid DESC", search.values(true)), hits);
    // A page deep in the hits and the count, as the dialog asks them.
    auto paged = [&](bool with_index) {
      auto values = search.values(with_index);
      values.push_back(50);
      values.push_back(10);
      return sql.select(handle,
                        (with_index ? indexed + " ORDER BY t.rowid DESC" : plain + order) + kPage,
                        values);
    };
    EXPECT_EQ(paged(true), paged(false));
    EXPECT_EQ(sql.select(handle, search.query("COUNT(*) AS total", true), search.values(true)),
              sql.select(handle, search.query("COUNT(*) AS total", false), search.values(false)));
  }

  std::string search_fold_sql(const std::string& handle, const std::string& text) {
    return sql.select(handle, "SELECT search_fold(?) AS f", json{text})[0]["f"].get<std::string>();
  }

  // `like_for_ascii`: the rows hold no compatibility forms or letters that fold into ASCII (ﬁ, ß,
  // İ), where exact accents part from the LIKE of the stored text by design.
  void expect_same_hits(const std::string& handle, bool like_for_ascii = true) {
    for (const std::string text : kTexts) {
      for (const auto fold : {Fold::search, Fold::exact}) expect_same_hits(handle, {{text}, fold});
      const std::string term = "%" + text + "%";
      const auto raw =
          sql.select(handle, raw_like_query(kColumns) + " ORDER BY v.id DESC", json{term, term});
      // With exact accents, one ASCII word finds what the LIKE of the stored text found.
      if (like_for_ascii && is_ascii(text)) {
        const PageSearch exact{{text}, Fold::exact};
        EXPECT_EQ(sql.select(handle, exact.query(kColumns, false) + " ORDER BY v.id DESC",
                             exact.values(false)),
                  raw)
            << text;
      }
      // A page that still sends the text as typed, and LIKE over the stored text, is narrowed
      // to the same hits: the index's terms are folded again.
      if (trigram_match(search_fold_sql(handle, text)).empty()) continue;
      EXPECT_EQ(sql.select(handle,
                           "SELECT " + kColumns +
                               " FROM trigrams.verse_trigrams t INNER JOIN verses v ON v.id = "
                               "t.rowid INNER JOIN sermons s ON v.sermon_id = s.id WHERE "
                               "verse_trigrams MATCH trigram_match(?) AND s.is_active = 1 AND "
                               "(v.title LIKE ? OR v.content LIKE ?) ORDER BY t.rowid DESC",
                           json{text, term, term}),
                raw)
          << text;
    }
    for (const auto& terms : kTermSets)
      for (const auto fold : {Fold::search, Fold::exact}) expect_same_hits(handle, {terms, fold});
  }

  std::vector<long long> ids(const std::string& handle, const PageSearch& search) {
    std::vector<long long> found;
    for (const auto& row : sql.select(handle, search.query("v.id", true) + " ORDER BY t.rowid DESC",
                                      search.values(true)))
      found.push_back(row["id"].get<long long>());
    return found;
  }
};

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
    (9, 2, 5, 'titre seul foi', NULL),
    (10, 2, 6, 'À l''École', 'Le cœur de la foi, la Lumière'),
    (11, 2, 7, NULL, 'Свет во тьме светит, и Бога'),
    (12, 2, 8, 'بِسْمِ اللَّهِ', 'الرَّحْمَٰنِ الرَّحِيمِ'),
    (13, 2, 9, 'STRASSE', 'die Straße, ﬁn, İstanbul');
)";

TEST_F(VerseSearchTest, GivesTheHitsOfThePlainScanOnHandMadeRows) {
  const auto db = dir / "fr" / "vigil9q4x_fr.db";
  fs::create_directories(db.parent_path());
  testing::make_db(db, testing::language_schema() + kRows);
  const auto handle = testing::wait_for_index(sql, db);
  expect_same_hits(handle, false);
  // Spot checks that the table above means something.
  const std::pair<PageSearch, std::vector<long long>> cases[] = {
      {{{"foi"}}, {10, 9, 6, 2, 1}},
      {{{"FOI"}}, {10, 9, 6, 2, 1}},
      {{{"ÉTÉ"}}, {3}},
      {{{"été"}, Fold::exact}, {3}},
      {{{"ete"}, Fold::exact}, {}},
      {{{"СЛОВО"}}, {4}},
      {{{"свет"}}, {11}},
      {{{"ecole", "coeur"}}, {10}},
      {{{"école"}, Fold::exact}, {10}},
      {{{"ecole"}, Fold::exact}, {}},
      {{{"cœur"}, Fold::exact}, {10}},
      {{{"بسم"}}, {12}},
      {{{"الرحمن"}}, {12}},
      {{{"بِسْمِ"}, Fold::exact}, {12}},
      {{{"بسم"}, Fold::exact}, {}},
      {{{"strasse"}}, {13}},
      {{{"istanbul", "fin"}}, {13}},
      {{{"fin"}, Fold::exact}, {13}},
      {{{"100 %"}}, {2}},
      {{{"la", "foi"}}, {10, 2, 1}},
  };
  for (const auto& [search, expected] : cases)
    EXPECT_EQ(ids(handle, search), expected) << ::testing::PrintToString(search.terms);
}

TEST_F(VerseSearchTest, GivesTheHitsOfThePlainScanOnTheSampleDatabases) {
  for (const char* lang : {"fr", "en", "es", "pt"}) {
    SCOPED_TRACE(lang);
    const auto source = fs::path(TOLMAR_SOURCE_DIR) / "resources" / lang /
                        (std::string("vigil9q4x_") + lang + ".db");
    if (!fs::exists(source)) GTEST_SKIP() << "sample databases not built";
    const auto db = dir / lang / source.filename();
    fs::create_directories(db.parent_path());
    fs::copy_file(source, db);
    expect_same_hits(testing::wait_for_index(sql, db));
  }
}

TEST_F(VerseSearchTest, GivesTheHitsOfThePlainScanOnALargeDatabase) {
  const auto db = dir / "large" / "vigil9q4x_fr.db";
  const std::string command = std::string(TOLMAR_SOURCE_DIR) +
                              "/tools/make-large-db/make-large-db.sh '" + db.string() +
                              "' 200 300 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  expect_same_hits(testing::wait_for_index(sql, db));
}

TEST_F(VerseSearchTest, FindsEachFoldingCaseByEachOfItsForms) {
  std::ifstream in(std::string(TOLMAR_SOURCE_DIR) + "/tests/fixtures/search-folding.json");
  const auto cases = json::parse(in);
  // Each case's text a verse of its own, its id the case's place in the table.
  std::string rows =
      "INSERT INTO sermons (id, number, chapter, title, is_active) VALUES "
      "(1, 1, 'Tl.1', 'Un', 1);";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string quoted;
    for (const char c : cases[i]["text"].get<std::string>())
      quoted += c == '\'' ? "''" : std::string(1, c);
    rows += "INSERT INTO verses (id, sermon_id, number, content) VALUES (" + std::to_string(i + 1) +
            ", 1, " + std::to_string(i + 1) + ", '" + quoted + "');";
  }
  const auto db = dir / "ar" / "vigil9q4x_ar.db";
  fs::create_directories(db.parent_path());
  testing::make_db(db, testing::language_schema() + rows);
  const auto handle = testing::wait_for_index(sql, db);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c["name"].get<std::string>());
    const auto text = c["text"].get<std::string>();
    const auto search = c["search"].get<std::string>();
    const auto exact = c["exact"].get<std::string>();
    const long long id = static_cast<long long>(i + 1);
    // What the index stores for the verse: the exact form only where it differs.
    const auto stored = sql.select(
        handle, "SELECT content, content_exact FROM trigrams.verse_folds WHERE id = ?", json{id});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["content"], search);
    EXPECT_EQ(stored[0]["content_exact"], exact == search ? json() : json(exact));

    struct Query {
      std::string term;
      Fold fold;
      bool found;
    };
    const Query queries[] = {
        {text, Fold::search, true},  {search, Fold::search, true},
        {exact, Fold::search, true}, {text, Fold::exact, true},
        {exact, Fold::exact, true},  {search, Fold::exact, exact.find(search) != std::string::npos},
    };
    for (const auto& q : queries) {
      SCOPED_TRACE(q.term + (q.fold == Fold::search ? " search" : " exact"));
      const PageSearch page{{q.term}, q.fold};
      std::vector<long long> found;
      for (const auto& row : sql.select(handle, page.query("v.id", false), page.values(false)))
        found.push_back(row["id"].get<long long>());
      EXPECT_EQ(std::count(found.begin(), found.end(), id), q.found ? 1 : 0);
      if (trigram_match(search_fold_sql(handle, q.term)).empty()) continue;
      EXPECT_EQ(
          sql.select(handle, page.query("v.id", true) + " ORDER BY t.rowid", page.values(true)),
          sql.select(handle, page.query("v.id", false) + " ORDER BY v.id", page.values(false)));
    }
  }
}

}  // namespace
}  // namespace tolmar
