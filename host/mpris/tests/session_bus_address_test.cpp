// Where the session bus is looked for, and that nothing else is tried (no bus is ever started).
#include "mpris/session_bus_address.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/unique_fd.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar::mpris {
namespace {

using tolmar::testing::ScopedEnv;
using tolmar::testing::TempDir;

// A listening socket at `path`, as a session's bus daemon leaves in the runtime folder.
UniqueFd socket_at(const std::string& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  EXPECT_EQ(::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
  return fd;
}

TEST(SessionBusAddress, TheVariableFirstThenTheRuntimeFoldersSocketThenNothing) {
  TempDir with_socket;
  const UniqueFd bus = socket_at((with_socket / "bus").string());
  TempDir with_file;
  tolmar::testing::write_text(with_file / "bus", "not a socket");
  TempDir empty;
  const struct {
    const char* what;
    std::string variable;
    std::string runtime;
    std::optional<std::string> found;
  } cases[] = {
      {"the variable", "unix:path=/run/user/1000/bus", with_socket.path(),
       "unix:path=/run/user/1000/bus"},
      {"the runtime folder's socket", "", with_socket.path(),
       "unix:path=" + (with_socket / "bus").string()},
      {"a file that is no socket", "", with_file.path(), std::nullopt},
      {"an empty runtime folder", "", empty.path(), std::nullopt},
      {"no runtime folder", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const ScopedEnv variable("DBUS_SESSION_BUS_ADDRESS", c.variable);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(session_bus_address(), c.found) << c.what;
  }
}

}  // namespace
}  // namespace tolmar::mpris
