/*
 * Spawns the opener through GLib and answers without waiting for it; a child watch collects its
 * exit later.
 */
#include "commands/open_file.hpp"

#include <glib.h>

#include <memory>

#include "core/owned.hpp"

namespace tolmar {

CommandOutcome open_file(const std::string& path, const std::string& opener) {
  // GLib takes writable char pointers, so argv points into local copies.
  std::string program = opener;
  std::string argument = path;
  gchar* argv[] = {program.data(), argument.data(), nullptr};

  GPid pid = 0;
  ErrorSlot error;
  // DO_NOT_REAP_CHILD keeps the child waitable under pid, which the watch below depends on.
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_CHILD_INHERITS_STDIN);
  if (!g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, &pid, error.out())) {
    return CommandError{error ? error.message() : "could not start " + opener};
  }
  // We never look at the opener's result, but its exit must still be collected.
  g_child_watch_add(
      pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
  return nlohmann::json(nullptr);
}

}  // namespace tolmar
