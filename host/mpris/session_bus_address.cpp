/*
 * Takes the bus address from the environment, or builds one from a socket checked on disk; it only
 * names the bus and does not connect.
 */
#include "mpris/session_bus_address.hpp"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/owned.hpp"

namespace tolmar::mpris {

std::optional<std::string> session_bus_address() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return address;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return std::nullopt;
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
    return std::nullopt;
  // Characters such as commas and semicolons have a meaning in D-Bus addresses, so the path is
  // escaped first.
  const GCharPtr escaped(g_dbus_address_escape_value(socket.c_str()));
  return "unix:path=" + std::string(escaped.get());
}

}  // namespace tolmar::mpris
