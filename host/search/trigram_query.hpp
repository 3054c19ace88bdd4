// The FTS5 query that narrows a substring search to the rows holding every three-character piece
// of its terms, for the verse index's trigram table.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// The query that every text matching LIKE '%term%' for each of `terms` satisfies: each
// three-character piece of the terms' runs without "%" or "_", quoted, joined by AND. Empty when
// no run is that long.
std::string trigram_match(const std::vector<std::string>& terms);
inline std::string trigram_match(const std::string& term) {
  return trigram_match(std::vector<std::string>{term});
}

}  // namespace tolmar
