// The search functions as the page calls them through the SQL service, on a database without
// verses (no index) and on a language database with its index attached.
#include "services/search_functions.hpp"

#include <gtest/gtest.h>

#include "services/sql_service.hpp"
#include "services/tests/indexed_database.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

using nlohmann::json;

struct Case {
  const char* query;
  json values;
  json answer;  // the single column's value
};

const Case kCases[] = {
    {"SELECT search_fold(?)", {"À l'École, STRASSE"}, "a l'ecole, strasse"},
    {"SELECT case_fold(?)", {"À l'École, STRASSE"}, "à l'école, strasse"},
    {"SELECT search_fold(NULL)", json::array(), nullptr},
    {"SELECT case_fold(NULL)", json::array(), nullptr},
    {"SELECT search_fold(12)", json::array(), "12"},
    // Each term's pieces, ANDed once each; terms folded as the index's text is.
    {"SELECT trigram_match(?)", {"foi"}, R"("foi")"},
    {"SELECT trigram_match(?)", {"FOI"}, R"("foi")"},
    {"SELECT trigram_match(search_fold(?), search_fold(?))",
     {"École", "ecole"},
     R"("eco" AND "col" AND "ole")"},
    {"SELECT trigram_match(?, ?)", {"foi", "Свет"}, R"("foi" AND "све" AND "вет")"},
    {"SELECT trigram_match(?, ?, ?)",
     {"%foi", "a_b", "la foi"},
     R"("foi" AND "la " AND "a f" AND " fo")"},
    // No term with a piece: NULL, which the page never sends to the index.
    {"SELECT trigram_match(?)", {"fo"}, nullptr},
    {"SELECT trigram_match(?, NULL)", {"f%oi"}, nullptr},
    {"SELECT trigram_match(NULL)", json::array(), nullptr},
    {"SELECT trigram_match(?, NULL)", {"voix"}, R"("voi" AND "oix")"},
};

TEST(SearchFunctions, AnswerOnEveryConnectionOfTheService) {
  testing::TempDir dir;
  testing::make_db(dir / "common.db", "CREATE TABLE sings(id INTEGER PRIMARY KEY, title TEXT);");
  const auto language = dir / "fr" / "vigil9q4x_fr.db";
  std::filesystem::create_directories(language.parent_path());
  testing::make_db(language, testing::language_schema());
  SqlService sql;
  for (const auto& handle :
       {"sqlite:" + (dir / "common.db").string(), testing::wait_for_index(sql, language)}) {
    SCOPED_TRACE(handle);
    for (const auto& c : kCases) {
      const auto rows = sql.select(handle, std::string(c.query) + " AS answer", c.values);
      EXPECT_EQ(rows.at(0)["answer"], c.answer) << c.query << " " << c.values.dump();
    }
    EXPECT_THROW(sql.select(handle, "SELECT trigram_match()", json::array()), std::runtime_error);
  }
}

}  // namespace
}  // namespace tolmar
