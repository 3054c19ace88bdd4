// Highlights, notes and bookmarks: checked whole, answered in the page's shape, imported once.
#include <algorithm>
#include <array>
#include <limits>

#include "user_store/ops.hpp"
#include "user_store/statement.hpp"

namespace tolmar::user_store {
namespace {

// A mark after checking, ready to be written. The empty optionals for color and note are stored as
// NULL; created and updated matter only to an import, which fills in missing times.
struct Mark {
  std::string id, kind, lang;
  long long sermon = 0, verse = 0, start = 0, end = 0;
  std::string quote, before, after;
  std::optional<long long> color;
  std::optional<std::string> note;
  bool placed = true;
  std::optional<long long> created, updated;
};

// Checks one mark from the page and converts it. Errors are raised through the nested `m`, built
// with `name`, so that a list can pass names such as "marks[2]".
Mark checked_mark(const StoreArgs& a, const std::string& name, const nlohmann::json& value) {
  const StoreArgs m = a.nested(name, value);
  Mark mark;
  mark.id = m.name("id");
  mark.kind = m.text("kind");
  constexpr std::array<std::string_view, 3> kinds = {"highlight", "note", "bookmark"};
  if (std::find(kinds.begin(), kinds.end(), mark.kind) == kinds.end())
    m.wrong("kind", "\"highlight\", \"note\" or \"bookmark\"");
  mark.lang = m.name("lang");
  mark.sermon = m.integer("sermon");
  mark.verse = m.integer("verse");
  mark.start = m.integer("start");
  mark.end = m.integer("end");
  // An empty range, with end equal to start, is accepted.
  if (mark.end < mark.start) m.wrong("end", "at least start");
  mark.quote = m.text("quote");
  mark.before = m.text("before", kTextBytes, kContextChars);
  mark.after = m.text("after", kTextBytes, kContextChars);
  mark.color = m.optional_integer("color");
  // An empty optional passes: a mark may have no color.
  if (mark.color && *mark.color > 3) m.wrong("color", "0, 1, 2, 3 or null");
  mark.note = m.optional_text("note", kNoteBytes);
  const auto* placed = m.find("placed");
  // There is no default for this field. The next line dereferences the pointer, so this relies on
  // fail() not returning.
  if (placed == nullptr || !placed->is_boolean()) m.fail("placed", "true or false");
  mark.placed = placed->get<bool>();
  mark.created = m.optional_integer("created");
  mark.updated = m.optional_integer("updated");
  return mark;
}

// The order is a contract: answer() reads these columns by position, 0 to 14, and write() binds
// its fifteen values in the same sequence. A new column must be added in all three places.
constexpr const char* kColumns =
    "id, kind, lang, sermon, verse, range_start, range_end, quote, context_before, "
    "context_after, color, note, placed, created, updated";

// Turns a row selected with kColumns into the page's form: range_start becomes "start",
// context_before becomes "before", and the stored 1 or 0 becomes a boolean.
Json answer(const Statement& row) {
  return Json{{"id", row.text(0)},
              {"kind", row.text(1)},
              {"lang", row.text(2)},
              {"sermon", row.integer(3)},
              {"verse", row.integer(4)},
              {"start", row.integer(5)},
              {"end", row.integer(6)},
              {"quote", row.text(7)},
              {"before", row.text(8)},
              {"after", row.text(9)},
              {"color", row.is_null(10) ? Json(nullptr) : Json(row.integer(10))},
              {"note", row.is_null(11) ? Json(nullptr) : Json(row.text(11))},
              {"placed", row.integer(12) == 1},
              {"created", row.integer(13)},
              {"updated", row.integer(14)}};
}

// Binds what a mark marks: kind, language, place, range and quote, in that order.
Statement& bind_anchor(Statement& stmt, const Mark& m) {
  // write() and same_kept() both rely on this order. The seven values fill placeholders 2 to 8 of
  // the insert, after the id, and 1 to 7 of the duplicate search.
  return stmt.bind(m.kind).bind(m.lang).bind(m.sermon).bind(m.verse).bind(m.start).bind(m.end).bind(
      m.quote);
}

// Inserts, or replaces every field but `created` of the mark with the same id.
void write(sqlite3* db, const Mark& m, long long created, long long updated) {
  // `created` is missing from the update list, so the value passed in counts only when the row is
  // new.
  Statement stmt(db,
                 std::string("INSERT INTO marks (") + kColumns +
                     ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT (id) DO UPDATE SET kind = excluded.kind, lang = excluded.lang, "
                     "sermon = excluded.sermon, verse = excluded.verse, "
                     "range_start = excluded.range_start, range_end = excluded.range_end, "
                     "quote = excluded.quote, context_before = excluded.context_before, "
                     "context_after = excluded.context_after, color = excluded.color, "
                     "note = excluded.note, placed = excluded.placed, updated = excluded.updated");
  stmt.bind(m.id);
  bind_anchor(stmt, m)
      .bind(m.before)
      .bind(m.after)
      .bind(m.color)
      .bind(m.note)
      .bind(static_cast<long long>(m.placed ? 1 : 0))
      .bind(created)
      .bind(updated)
      .run();
}

bool exists(sqlite3* db, const std::string& id) {
  Statement get(db, "SELECT 1 FROM marks WHERE id = ?");
  get.bind(id);
  return get.step();
}

// The same mark under another id: equal in all that it marks and says.
bool same_kept(Statement& same, const Mark& m) {
  // The statement is reused for a whole import, so it is reset before new values are bound. Here
  // the note comes before the color, the reverse of write(), because the search names them in that
  // order.
  bind_anchor(same.reset(), m).bind(m.note).bind(m.color);
  return same.step();
}

}  // namespace

Json marks_list(OpCall& call) {
  // Decides both whether the SQL has a placeholder and whether a value is bound; the two must
  // agree.
  const bool one_lang = call.args.has("lang");
  // The newest change comes first, and the id settles ties so that the order is stable.
  Statement rows(call.db, std::string("SELECT ") + kColumns + " FROM marks" +
                              (one_lang ? " WHERE lang = ?" : "") +
                              " ORDER BY updated DESC, created DESC, id");
  if (one_lang) rows.bind(call.args.name("lang"));
  Json out = Json::array();
  while (rows.step()) out.push_back(answer(rows));
  return out;
}

Json mark_put(OpCall& call) {
  const auto* raw = call.args.find("mark");
  // A missing mark is passed on as JSON null, which leaves the complaint to checked_mark.
  const Mark mark = checked_mark(call.args, "mark", raw ? *raw : nlohmann::json());
  Statement kept(call.db, "SELECT created FROM marks WHERE id = ?");
  kept.bind(mark.id);
  // An existing mark keeps its first creation time, and a new one gets the current time. The times
  // sent by the page are not used here, unlike in an import.
  const long long created = kept.step() ? kept.integer(0) : call.now_ms;
  write(call.db, mark, created, call.now_ms);
  // Read back so that the page receives what the table now holds, including the creation time that
  // was kept.
  Statement stored(call.db, std::string("SELECT ") + kColumns + " FROM marks WHERE id = ?");
  stored.bind(mark.id);
  stored.step();
  return answer(stored);
}

Json mark_delete(OpCall& call) {
  // Answers true when a row was deleted and false when the id was unknown.
  return Statement(call.db, "DELETE FROM marks WHERE id = ?").bind(call.args.name("id")).run() > 0;
}

Json marks_import(OpCall& call) {
  const auto& list = call.args.list("marks", std::numeric_limits<std::size_t>::max());
  std::vector<Mark> marks;
  marks.reserve(list.size());
  // The whole list is checked before the first write, so a bad entry near the end is found while
  // the table is still untouched.
  for (std::size_t i = 0; i < list.size(); ++i)
    marks.push_back(checked_mark(call.args, "marks[" + std::to_string(i) + "]", list[i]));
  // IS treats two NULLs as equal, where = would not, so marks without a note or color can also be
  // recognised as duplicates.
  Statement same(call.db,
                 "SELECT 1 FROM marks WHERE kind = ? AND lang = ? AND sermon = ? AND verse = ? "
                 "AND range_start = ? AND range_end = ? AND quote = ? AND note IS ? "
                 "AND color IS ?");
  long long added = 0;
  for (const auto& m : marks) {
    // Marks written earlier in this loop are found too, so a repeat within the list is skipped.
    // Known ids never reach write(), so an import adds rows but does not change existing ones.
    if (exists(call.db, m.id) || same_kept(same, m)) continue;
    const long long created = m.created.value_or(call.now_ms);
    // A missing update time falls back to the creation time: created 500 alone gives 500 for both,
    // and with neither given both become the current time.
    write(call.db, m, created, m.updated.value_or(created));
    ++added;
  }
  // Whatever was not added was skipped: five marks with three added give two skipped.
  return Json{{"added", added}, {"skipped", static_cast<long long>(marks.size()) - added}};
}

}  // namespace tolmar::user_store
