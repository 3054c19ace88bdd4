/*
 * Cuts each term into runs of UTF-8 characters at the wildcards, slides a three-character window
 * along each run and joins the distinct windows with AND.
 */
#include "search/trigram_query.hpp"

#include <set>

namespace tolmar {
namespace {

// The term's characters as byte ranges of its UTF-8 text, split into runs at the LIKE wildcards.
std::vector<std::vector<std::string>> runs_of(const std::string& text) {
  std::vector<std::vector<std::string>> runs(1);
  for (std::size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) stays whole.
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    std::string ch = text.substr(i, end - i);
    if (ch == "%" || ch == "_")
      runs.emplace_back();
    else
      runs.back().push_back(std::move(ch));
    i = end;
  }
  return runs;
}

}  // namespace

std::string trigram_match(const std::vector<std::string>& terms) {
  std::set<std::string> seen;
  std::string query;
  for (const auto& term : terms) {
    for (const auto& run : runs_of(term)) {
      // Adding on the left avoids unsigned wrap-around: a run of two would make size() - 3 huge.
      for (std::size_t i = 0; i + 3 <= run.size(); ++i) {
        std::string piece = run[i] + run[i + 1] + run[i + 2];
        if (!seen.insert(piece).second) continue;
        std::string quoted = "\"";
        for (const char c : piece) {
          // Inside an FTS5 string a quote is written twice.
          if (c == '"') quoted += '"';
          quoted += c;
        }
        quoted += '"';
        if (!query.empty()) query += " AND ";
        query += quoted;
      }
    }
  }
  return query;
}

}  // namespace tolmar
