// Which handler carries out each platform operation; the SQL, event, process, shell and resource
// operations beside it (the file, path and updater ones have files of their own).
#include <map>
#include <stdexcept>

#include "bridge/platform_call.hpp"

namespace tolmar {
namespace {

// "main", or an event target object naming the main window (or any window).
std::string target_label(const Json& target) {
  if (target.is_string()) return target.get<std::string>();
  if (target.is_object()) {
    // Tested before the label, so a target of kind "Any" gives "main" even when it carries a label
    // of its own. Another kind, as in {"kind": "Window", "label": "main"}, gives its label; an
    // object without a text label falls through to the throw.
    if (target.value("kind", "") == "Any") return "main";
    if (auto it = target.find("label"); it != target.end() && it->is_string())
      return it->get<std::string>();
  }
  throw std::invalid_argument("plugin:event|emit_to: argument \"target\" must name a window");
}

// A database is a file the page names: it must lie in the same scope as the file service's.
std::string checked_database(PlatformCall& call) {
  std::string db = call.args.text("db");
  constexpr std::string_view prefix = "sqlite:";
  if (db.rfind(prefix, 0) != 0) return db;  // the SQL service explains the form it wants
  const std::string path = db.substr(prefix.size());
  // For "sqlite:/data/a.db" the seven characters of the prefix are cut and "/data/a.db" is put to
  // the file service with no base directory. The path it answers is not used: the caller gets `db`
  // back as it came, prefix included.
  if (!path.empty() && path.front() == '/') call.s.fs.resolve({path, std::nullopt});
  return db;
}

void sql_select(PlatformCall& call, Reply& reply) {
  // Absent values arrive as null and are accepted. `reply` is moved only in the last statement, so
  // a throw from the checks before it is still answered by PlatformOps::handle.
  auto values = call.args.value("values");
  if (!values.is_null() && !values.is_array())
    throw std::invalid_argument(call.op + ": argument \"values\" must be an array");
  auto db = call.args.text("db");
  auto query = call.args.text("query");
  // A missing form means objects, because an empty optional does not equal "arrays" in the
  // comparison below. A misspelt one is refused and does not fall back to objects.
  const auto form = call.args.optional_text("form");
  if (form && *form != "arrays" && *form != "objects")
    throw std::invalid_argument(call.op + ": argument \"form\" must be \"objects\" or \"arrays\"");
  // Comes after the other checks, so the file service is asked about the path only once the
  // arguments are in order.
  db = checked_database(call);
  call.s.sql.select_async(std::move(db), std::move(query), std::move(values),
                          form == "arrays" ? RowForm::arrays : RowForm::objects, std::move(reply));
}

CommandOutcome sql_load(PlatformCall& call) {
  return Json(call.s.sql.load(checked_database(call)));
}

CommandOutcome sql_execute(PlatformCall& call) {
  // Read in a statement of its own, so a missing db is reported ahead of a missing query.
  const std::string db = checked_database(call);
  auto values = call.args.value("values");
  const auto result = call.s.sql.execute(db, call.args.text("query"), values);
  return Json{{"rowsAffected", result.rows_affected}, {"lastInsertId", result.last_insert_id}};
}

CommandOutcome sql_close(PlatformCall& call) {
  return Json(call.s.sql.close(call.args.text("db")));
}

// The only resources handed to the page are checked updates.
CommandOutcome resources_close(PlatformCall& call) {
  call.s.updater.forget(call.args.integer("rid"));
  return Json(nullptr);
}

CommandOutcome shell_open(PlatformCall& call) {
  call.s.opener.open(call.args.text("path"));
  return Json(nullptr);
}

// Ends the main loop; the application then stops its work and returns the code.
CommandOutcome process_exit(PlatformCall& call) {
  // Without a code the program is asked to end with 0.
  call.s.process.exit(static_cast<int>(call.args.optional_integer("code").value_or(0)));
  return Json(nullptr);
}

// Replaces the program; it returns only by throwing.
CommandOutcome process_restart(PlatformCall& call) {
  call.s.process.restart();
  // Reached only when restart() comes back without throwing. PlatformOps::handle turns this into
  // an error answer, so the page is not told that a restart succeeded.
  throw std::runtime_error(call.op + " is not supported by this host");
}

CommandOutcome event_listen(PlatformCall& call) {
  call.s.events.listen(call.args.text("event"));
  return Json(nullptr);
}

CommandOutcome event_unlisten(PlatformCall& call) {
  call.s.events.unlisten(call.args.text("event"));
  return Json(nullptr);
}

CommandOutcome event_emit(PlatformCall& call) {
  call.s.events.emit(call.args.text("event"), call.args.value("payload"));
  return Json(nullptr);
}

CommandOutcome event_emit_to(PlatformCall& call) {
  const auto event = call.args.text("event");
  const auto target = call.args.value("target");
  // value() gives null for an absent target as well as for an explicit null, so both are reported
  // as missing.
  if (target.is_null()) throw std::invalid_argument(call.op + ": missing argument \"target\"");
  call.s.events.emit_to(target_label(target), event, call.args.value("payload"));
  return Json(nullptr);
}

// The user store checks its own arguments, on its worker.
void user_op(PlatformCall& call, Reply& reply) {
  // For "plugin:user|mark_put" the bar is at 11, so the service gets "mark_put". One handler can
  // serve the whole group because the name travels with the arguments. The bar is sure to be
  // there, as PlatformOps::handle has already split the same text.
  call.s.user.call_async(call.op.substr(call.op.find('|') + 1), call.args.all(), std::move(reply));
}

// An entry sets exactly one of the two pointers. PlatformOps::handle tests `later` first and
// otherwise calls `now` without a check, so an entry with neither would call through a null
// pointer.
PlatformHandler now(AnswerNow handler) { return {handler, nullptr}; }
PlatformHandler later(AnswerLater handler) { return {nullptr, handler}; }

const std::map<std::string_view, PlatformHandler>& handlers() {
  // Built once, on the first call, and const from then on, so the pointers that
  // find_platform_handler gives out stay valid while the program runs. The keys are views of
  // string literals, which outlive the map; a key made from a temporary string would dangle. They
  // leave out "plugin:", and an operation listed here is still refused unless the permission set
  // names it too.
  static const std::map<std::string_view, PlatformHandler> table = {
      {"event|emit", now(event_emit)},
      {"event|emit_to", now(event_emit_to)},
      {"event|listen", now(event_listen)},
      {"event|unlisten", now(event_unlisten)},
      {"fs|copy_file", now(fs_copy_file)},
      {"fs|exists", now(fs_exists)},
      {"fs|lstat", now(fs_lstat)},
      {"fs|mkdir", now(fs_mkdir)},
      {"fs|read_dir", now(fs_read_dir)},
      {"fs|read_file", later(fs_read_file)},
      {"fs|read_text_file", later(fs_read_text_file)},
      {"fs|remove", now(fs_remove)},
      {"fs|rename", now(fs_rename)},
      {"fs|size", now(fs_size)},
      {"fs|stat", now(fs_stat)},
      {"fs|truncate", now(fs_truncate)},
      {"fs|write_file", now(fs_write_file)},
      {"fs|write_text_file", now(fs_write_text_file)},
      {"path|basename", now(path_basename)},
      {"path|dirname", now(path_dirname)},
      {"path|extname", now(path_extname)},
      {"path|is_absolute", now(path_is_absolute)},
      {"path|join", now(path_join)},
      {"path|normalize", now(path_normalize)},
      {"path|resolve", now(path_resolve)},
      {"path|resolve_directory", now(path_resolve_directory)},
      {"process|exit", now(process_exit)},
      {"process|restart", now(process_restart)},
      {"resources|close", now(resources_close)},
      {"shell|open", now(shell_open)},
      {"sql|close", now(sql_close)},
      {"sql|execute", now(sql_execute)},
      {"sql|load", now(sql_load)},
      {"sql|select", later(sql_select)},
      {"updater|check", later(updater_check)},
      {"updater|download", later(updater_download)},
      {"updater|download_and_install", later(updater_download_and_install)},
      {"updater|install", later(updater_install)},
      {"user|history_get", later(user_op)},
      {"user|history_set", later(user_op)},
      {"user|listening_get", later(user_op)},
      {"user|listening_many", later(user_op)},
      {"user|listening_set", later(user_op)},
      {"user|listening_unheard", later(user_op)},
      {"user|mark_delete", later(user_op)},
      {"user|mark_put", later(user_op)},
      {"user|marks_import", later(user_op)},
      {"user|marks_list", later(user_op)},
      {"user|reading_get", later(user_op)},
      {"user|reading_last", later(user_op)},
      {"user|reading_marks", later(user_op)},
      {"user|reading_set", later(user_op)},
      {"user|reading_unread", later(user_op)},
      {"user|setting_get", later(user_op)},
      {"user|setting_set", later(user_op)},
      {"user|status", later(user_op)},
  };
  return table;
}

}  // namespace

// Compares by content and keeps no view of the argument, so the caller may pass a temporary
// string.
const PlatformHandler* find_platform_handler(std::string_view service_and_name) {
  const auto& table = handlers();
  const auto found = table.find(service_and_name);
  return found != table.end() ? &found->second : nullptr;
}

}  // namespace tolmar
