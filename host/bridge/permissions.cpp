/*
 * Decides which platform operations the page may call, by looking up the two names in a text such
 * as "plugin:fs|stat" in a map from service to allowed operations. standard() fills that map
 * through add_service, and check() splits the text and searches it. The lists are written out in
 * full, so a new operation is refused until its name is added here, even when a handler for it
 * exists.
 */
#include "bridge/permissions.hpp"

namespace tolmar {

namespace {
constexpr std::string_view kPrefix = "plugin:";
}

std::optional<std::pair<std::string, std::string>> split_platform_op(const std::string& op) {
  if (op.rfind(kPrefix, 0) != 0) return std::nullopt;
  // In "plugin:fs|stat" the search starts at 7 and finds the bar at 9, giving "fs" and "stat". A
  // bar at 7 means an empty service and a bar in last place an empty operation; neither is
  // accepted. Only the first bar splits, so a second one stays in the operation name.
  const auto bar = op.find('|', kPrefix.size());
  if (bar == std::string::npos || bar == kPrefix.size() || bar + 1 == op.size())
    return std::nullopt;
  return std::pair{op.substr(kPrefix.size(), bar - kPrefix.size()), op.substr(bar + 1)};
}

void PermissionSet::add_service(const std::string& service, std::set<std::string> operations) {
  // Replaces the service's earlier set instead of adding to it.
  services_[service] = std::move(operations);
}

PermissionSet PermissionSet::standard() {
  PermissionSet set;
  set.add_service("event", {"emit", "emit_to", "listen", "unlisten"});
  set.add_service("fs", {"copy_file",
                         "create",
                         "exists",
                         "fstat",
                         "ftruncate",
                         "lstat",
                         "mkdir",
                         "open",
                         "read",
                         "read_dir",
                         "read_file",
                         "read_text_file",
                         "read_text_file_lines",
                         "read_text_file_lines_next",
                         "remove",
                         "rename",
                         "seek",
                         "size",
                         "stat",
                         "truncate",
                         "write",
                         "write_file",
                         "write_text_file"});
  set.add_service("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize",
                           "resolve", "resolve_directory"});
  set.add_service("process", {"exit", "restart"});
  set.add_service("resources", {"close"});
  set.add_service("shell", {"open"});
  set.add_service("sql", {"close", "execute", "load", "select"});
  set.add_service("updater", {"check", "download", "download_and_install", "install"});
  set.add_service("user",
                  {"history_get", "history_set", "listening_get", "listening_many", "listening_set",
                   "listening_unheard", "mark_delete", "mark_put", "marks_import", "marks_list",
                   "reading_get", "reading_last", "reading_marks", "reading_set", "reading_unread",
                   "setting_get", "setting_set", "status"});
  // Registered with the host, but the page may call none of its operations.
  set.add_service("opener", {});
  return set;
}

std::optional<std::string> PermissionSet::check(const std::string& op) const {
  if (op.rfind(kPrefix, 0) != 0) return std::nullopt;  // host command
  const auto parts = split_platform_op(op);
  // Malformed text with the prefix, an unknown service and an unlisted operation all fall through
  // to the same refusal below.
  if (parts) {
    auto it = services_.find(parts->first);
    if (it != services_.end() && it->second.contains(parts->second)) return std::nullopt;
  }
  return op + " not allowed by the permission set";
}

}  // namespace tolmar
