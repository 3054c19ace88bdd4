#include "services/process_control.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolmar {
namespace {

TEST(ProcessControl, RestartRunsThisProgramFileWithTheSameArguments) {
  const auto command = current_command();
  // The real file, not the /proc link, which would still run the replaced image after an update.
  EXPECT_EQ(command.program, std::filesystem::canonical("/proc/self/exe"));
  EXPECT_NE(command.program.string().rfind("/proc/", 0), 0u);
  EXPECT_EQ(command.argv, ::testing::internal::GetArgvs());
}

TEST(ProcessControl, ExitRunsTheHookWithTheCode) {
  // In a child, since exit does not come back.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProcessControl control(current_command(), [](int code) { ::_exit(code + 1); });
    control.exit(41);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
}

TEST(ProcessControl, RestartExecsTheGivenCommandWithoutInheritedDescriptors) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fds[2];
    if (::pipe(fds) != 0) ::_exit(98);  // no close-on-exec, like a leaked socket
    const std::string check =
        "test -e /proc/self/fd/" + std::to_string(fds[0]) + " && exit 8; exit 7";
    ProcessControl control({"/bin/sh", {"sh", "-c", check}});
    try {
      control.restart();
    } catch (...) {
    }
    ::_exit(99);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);

  ProcessControl missing({"/nonexistent/program", {"program"}});
  EXPECT_THROW(missing.restart(), std::system_error);
}

}  // namespace
}  // namespace tolmar
