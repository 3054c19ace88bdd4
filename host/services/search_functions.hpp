// The SQL functions the page's searches call, defined on every connection of the SQL service and
// on the verse index's build: search_fold(text) and case_fold(text), the two folded forms
// (search/text_fold.hpp; NULL gives NULL), and trigram_match(term, ...), the FTS5 query of the
// verse index ANDing the three-character pieces of every term (NULL when none has one).
#pragma once

#include <sqlite3.h>

namespace tolmar {

void define_search_functions(sqlite3* db);

}  // namespace tolmar
