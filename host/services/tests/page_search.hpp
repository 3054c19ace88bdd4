// The page's verse search (frontend/features/sermons/queries/verses.ts) as SQL and values, with
// and without the verse index, in either form, for tests that compare the two ways.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolmar::testing {

enum class Fold { search, exact };

struct PageSearch {
  std::vector<std::string> terms;
  Fold fold = Fold::search;

  // "SELECT <columns> FROM … WHERE …" through the index (`indexed`) or the plain scan.
  std::string query(const std::string& columns, bool indexed) const {
    const std::string fold_fn = fold == Fold::search ? "search_fold" : "case_fold";
    std::string sql = "SELECT " + columns + " ";
    std::string title = fold_fn + "(v.title)";
    std::string content = fold_fn + "(v.content)";
    if (indexed) {
      sql +=
          "FROM trigrams.verse_trigrams t INNER JOIN trigrams.verse_folds f ON f.id = t.rowid "
          "INNER JOIN verses v ON v.id = t.rowid INNER JOIN sermons s ON v.sermon_id = s.id "
          "WHERE verse_trigrams MATCH trigram_match(";
      for (std::size_t i = 0; i < terms.size(); ++i)
        sql += (i ? ", " : "") + std::string("search_fold(?)");
      sql += ") AND ";
      title = fold == Fold::search ? "f.title" : "coalesce(f.title_exact, f.title)";
      content = fold == Fold::search ? "f.content" : "coalesce(f.content_exact, f.content)";
    } else {
      sql += "FROM verses v INNER JOIN sermons s ON v.sermon_id = s.id WHERE ";
    }
    sql += "s.is_active = 1";
    const std::string term = "'%' || " + fold_fn + "(?) || '%'";
    for (std::size_t i = 0; i < terms.size(); ++i)
      sql += " AND (" + title + " LIKE " + term + " OR " + content + " LIKE " + term + ")";
    return sql;
  }

  nlohmann::json values(bool indexed) const {
    auto values = nlohmann::json::array();
    if (indexed)
      for (const auto& t : terms) values.push_back(t);
    for (const auto& t : terms) {
      values.push_back(t);
      values.push_back(t);
    }
    return values;
  }
};

}  // namespace tolmar::testing
