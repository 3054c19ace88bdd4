// Settings, reading and listening places, and the store's notice.
#include "user_store/ops.hpp"
#include "user_store/statement.hpp"

namespace tolmar::user_store {
namespace {

// A track key is 1 to 512 characters; going through name() also applies its 4096-byte limit.
std::string track_of(const StoreArgs& a) { return a.name("track", kTrackChars); }

}  // namespace

// Reading the notice consumes it: the newest one is answered and the table is emptied, so the next
// call answers null until another is recorded.
Json status(OpCall& call) {
  Statement latest(call.db, "SELECT file, kind FROM notices ORDER BY recorded DESC LIMIT 1");
  if (!latest.step()) return Json{{"notice", nullptr}};
  // Both columns are copied into the answer before the delete below takes the row away.
  Json notice{{"kind", latest.text(1)}, {"file", latest.text(0)}};
  // Clears older notices too; deleting just the newest would bring an older one up at the next
  // call.
  Statement(call.db, "DELETE FROM notices").run();
  return Json{{"notice", std::move(notice)}};
}

// Values are kept as JSON text and parsed on the way out. A null answer means the key is not set,
// because setting_set turns null into a delete.
Json setting_get(OpCall& call) {
  Statement get(call.db, "SELECT value FROM settings WHERE key = ?");
  get.bind(call.args.key());
  return get.step() ? Json::parse(get.text(0)) : Json(nullptr);
}

Json setting_set(OpCall& call) {
  const std::string key = call.args.key();
  // json() lets an explicit null through but refuses an absent value, so a forgotten argument
  // cannot delete a setting.
  const auto& value = call.args.json("value", kSettingBytes);
  if (value.is_null()) {
    Statement(call.db, "DELETE FROM settings WHERE key = ?").bind(key).run();
  } else {
    // The value is stored as its JSON text, so the string "2" and the number 2 come back as
    // different types.
    Statement(call.db,
              "INSERT INTO settings (key, value) VALUES (?, ?) "
              "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(key)
        .bind(value.dump())
        .run();
  }
  return nullptr;
}

// Writes the place in one sermon, one row per language and sermon. The verse always moves to the
// new one, but read only rises: after finished = true, a later call with finished = false leaves
// it at 1, and reading_unread is what lowers it. seq is taken over the whole table: with places at
// 1, 2 and 3, writing the first again gives it 4, and an empty table starts at 1.
Json reading_set(OpCall& call) {
  const auto& a = call.args;
  const std::string lang = a.name("lang");
  const long long sermon = a.integer("sermon");
  const long long verse = a.integer("verse");
  const long long read = a.flag("finished") ? 1 : 0;
  // seq orders the places by when they were written, even within one millisecond.
  Statement(call.db,
            "INSERT INTO reading (lang, sermon, verse, read, updated, seq) "
            "VALUES (?, ?, ?, ?, ?, (SELECT coalesce(max(seq), 0) + 1 FROM reading)) "
            "ON CONFLICT (lang, sermon) DO UPDATE SET verse = excluded.verse, "
            "read = max(read, excluded.read), updated = excluded.updated, seq = excluded.seq")
      .bind(lang)
      .bind(sermon)
      .bind(verse)
      .bind(read)
      .bind(call.now_ms)
      .run();
  return nullptr;
}

// Answers null when the sermon has no row, which differs from a row whose read is false.
Json reading_get(OpCall& call) {
  Statement get(call.db, "SELECT verse, read, updated FROM reading WHERE lang = ? AND sermon = ?");
  get.bind(call.args.name("lang")).bind(call.args.integer("sermon"));
  if (!get.step()) return nullptr;
  return Json{
      {"verse", get.integer(0)}, {"read", get.integer(1) == 1}, {"updated", get.integer(2)}};
}

// Sorted by seq rather than updated, so two writes in one millisecond, or a clock set back, still
// give the place written last.
Json reading_last(OpCall& call) {
  Statement get(call.db,
                "SELECT sermon, verse, updated FROM reading WHERE lang = ? "
                "ORDER BY seq DESC LIMIT 1");
  get.bind(call.args.name("lang"));
  if (!get.step()) return nullptr;
  return Json{{"sermon", get.integer(0)}, {"verse", get.integer(1)}, {"updated", get.integer(2)}};
}

// Lists the sermons that have a row in this language, read or not; with no rows the answer is an
// empty array, not null.
Json reading_marks(OpCall& call) {
  Statement rows(call.db, "SELECT sermon, read FROM reading WHERE lang = ? ORDER BY sermon");
  rows.bind(call.args.name("lang"));
  Json out = Json::array();
  while (rows.step()) out.push_back({{"sermon", rows.integer(0)}, {"read", rows.integer(1) == 1}});
  return out;
}

// Clears the read mark of a sermon together with the heard marks of its tracks. The verse, the
// listening positions and both updated times stay, and a sermon without rows is no error.
Json reading_unread(OpCall& call) {
  const std::string lang = call.args.name("lang");
  const long long sermon = call.args.integer("sermon");
  Statement(call.db, "UPDATE reading SET read = 0 WHERE lang = ? AND sermon = ?")
      .bind(lang)
      .bind(sermon)
      .run();
  // Compared as a prefix, not with LIKE: a key may hold % or _.
  const std::string prefix = lang + "/sermon/" + std::to_string(sermon) + "/";
  // One bind fills both uses of ?1. For "fr-fr" and sermon 1 the prefix is "fr-fr/sermon/1/"; its
  // closing slash keeps the tracks of sermon 12 out.
  Statement(call.db, "UPDATE listening SET heard = 0 WHERE substr(track, 1, length(?1)) = ?1")
      .bind(prefix)
      .run();
  return nullptr;
}

// Follows the same rule as reading_set: position and duration are replaced, while heard stays 1
// once set, so playing a finished track again does not unmark it.
Json listening_set(OpCall& call) {
  const auto& a = call.args;
  const std::string track = track_of(a);
  const double position = a.amount("position");
  const double duration = a.amount("duration");
  Statement(call.db,
            "INSERT INTO listening (track, position, duration, heard, updated) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (track) DO UPDATE SET "
            "position = excluded.position, duration = excluded.duration, "
            "heard = max(heard, excluded.heard), updated = excluded.updated")
      .bind(track)
      .bind(position)
      .bind(duration)
      .bind(static_cast<long long>(a.flag("finished") ? 1 : 0))
      .bind(call.now_ms)
      .run();
  return nullptr;
}

Json listening_get(OpCall& call) {
  Statement get(call.db,
                "SELECT position, duration, heard, updated FROM listening WHERE track = ?");
  get.bind(track_of(call.args));
  if (!get.step()) return nullptr;
  return Json{{"position", get.real(0)},
              {"duration", get.real(1)},
              {"heard", get.integer(2) == 1},
              {"updated", get.integer(3)}};
}

// Answers an object keyed by track. Tracks without a row are left out rather than given as null,
// and a track listed twice yields one entry.
Json listening_many(OpCall& call) {
  const auto& tracks = call.args.list("tracks", kTracksPerCall);
  Json out = Json::object();
  // Every item is checked before the first query, since list() checks just the array and its
  // length. A bad item is named by its index from 0, as in "tracks[3]".
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto& t = tracks[i];
    if (!t.is_string() || t.get_ref<const std::string&>().empty() ||
        characters(t.get_ref<const std::string&>()) > kTrackChars)
      call.args.wrong("tracks[" + std::to_string(i) + "]",
                      "a string of 1 to " + std::to_string(kTrackChars) + " characters");
  }
  // Prepared once and run again for each track, up to 2000 in a call.
  Statement get(call.db, "SELECT position, duration, heard FROM listening WHERE track = ?");
  for (const auto& t : tracks) {
    // Without the reset the next bind would aim at a second parameter, which the statement does
    // not have.
    get.reset().bind(t.get_ref<const std::string&>());
    if (get.step())
      out[t.get<std::string>()] = {
          {"position", get.real(0)}, {"duration", get.real(1)}, {"heard", get.integer(2) == 1}};
  }
  return out;
}

// Lowers heard for one track and keeps its position; an unknown track changes nothing.
Json listening_unheard(OpCall& call) {
  Statement(call.db, "UPDATE listening SET heard = 0 WHERE track = ?")
      .bind(track_of(call.args))
      .run();
  return nullptr;
}

}  // namespace tolmar::user_store
