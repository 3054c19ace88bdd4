/*
 * Maps an operation's name to the function that runs it, through one table built on the first call
 * and kept for the process.
 */
#include <map>

#include "user_store/ops.hpp"

namespace tolmar::user_store {

Op find_op(std::string_view name) {
  // The string_view keys point at string literals, which live as long as the table; a key viewing
  // a temporary string would dangle.
  static const std::map<std::string_view, Op> table = {
      {"history_get", history_get},       {"history_set", history_set},
      {"listening_get", listening_get},   {"listening_many", listening_many},
      {"listening_set", listening_set},   {"listening_unheard", listening_unheard},
      {"mark_delete", mark_delete},       {"mark_put", mark_put},
      {"marks_import", marks_import},     {"marks_list", marks_list},
      {"reading_get", reading_get},       {"reading_last", reading_last},
      {"reading_marks", reading_marks},   {"reading_set", reading_set},
      {"reading_unread", reading_unread}, {"setting_get", setting_get},
      {"setting_set", setting_set},       {"status", status},
  };
  // The match is exact: "reading_set" finds its function, "Reading_set" gives nullptr, so the
  // result must be tested before it is called.
  const auto it = table.find(name);
  return it != table.end() ? it->second : nullptr;
}

}  // namespace tolmar::user_store
