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

TEST(ProcessControl, RestartExecsTheGivenCommand) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProcessControl control({"/bin/sh", {"sh", "-c", "exit 7"}});
    try {
      control.restart();
    } catch (...) {
    }
    ::_exit(99);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 7);

  ProcessControl missing({"/nonexistent/program", {"program"}});
  EXPECT_THROW(missing.restart(), std::system_error);
}

}  // namespace
}  // namespace tolmar
