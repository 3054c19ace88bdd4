/*
 * Makes the folding functions and the trigram query builder callable from SQL.
 * define_search_functions registers them on one connection, so each new connection needs its own
 * call. SQLite then calls the wrappers, which read arguments through text_of, do the work inside
 * answer, and hand back text, NULL or an error.
 */
#include "services/search_functions.hpp"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "search/text_fold.hpp"
#include "search/trigram_query.hpp"

namespace tolmar {
namespace {

// The text call must come first: it may convert the value, and the byte count then matches the
// converted text. The view points into SQLite's memory and is used only during the call.
std::string_view text_of(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// SQLITE_TRANSIENT makes SQLite copy the text, as the string is gone once the wrapper returns.
void result_text(sqlite3_context* ctx, const std::string& text) {
  sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs `body`, turning what it throws into the statement's error.
template <typename Body>
void answer(sqlite3_context* ctx, Body body) {
  // An exception must not travel up through SQLite's C frames.
  try {
    body();
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// Taking the fold as a template argument gives each one its own plain function pointer, as SQLite
// requires.
template <std::string (*Fold)(std::string_view)>
void fold_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  answer(ctx, [&] { result_text(ctx, Fold(text_of(argv[0]))); });
}

void trigram_match_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Registered with -1, for any number of arguments, so a call with none arrives here.
  if (argc < 1) return sqlite3_result_error(ctx, "trigram_match() takes one term or more", -1);
  answer(ctx, [&] {
    std::vector<std::string> terms;
    for (int i = 0; i < argc; ++i) {
      if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
      // Folded again, which leaves a folded term as it is: a term passed as typed still narrows
      // to every verse whose folded text holds it.
      terms.push_back(search_fold(text_of(argv[i])));
    }
    const auto query = trigram_match(terms);
    if (query.empty())
      sqlite3_result_null(ctx);
    else
      result_text(ctx, query);
  });
}

void define(sqlite3* db, const char* name, int args,
            void (*function)(sqlite3_context*, int, sqlite3_value**)) {
  const int rc =
      sqlite3_create_function(db, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                              nullptr, function, nullptr, nullptr);
  if (rc != SQLITE_OK) throw std::runtime_error(std::string("unable to define ") + name);
}

}  // namespace

void define_search_functions(sqlite3* db) {
  define(db, "search_fold", 1, fold_function<&search_fold>);
  define(db, "case_fold", 1, fold_function<&case_fold>);
  define(db, "trigram_match", -1, trigram_match_function);
}

}  // namespace tolmar
