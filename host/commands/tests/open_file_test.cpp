/*
 * Runs open_file against a shell script named xdg-open placed first on PATH, and checks what that
 * script was given. SetUp installs the script and TearDown puts PATH back; in between, await_call
 * turns the record the script leaves into a pid and an argument list. All calls share one record
 * file, so each must be awaited before the next is made.
 */
#include "commands/open_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/main_thread.hpp"
#include "test_support.hpp"

namespace tolmar {
namespace {

using testing::TempDir;

// Puts a stand-in opener first on PATH; it records its pid and each argument on its own line
// (arguments are written NUL-terminated so line feeds inside them show).
class OpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.path() / "bin");
    const auto script = dir.path() / "bin" / "xdg-open";
    // The script writes calls.part and then renames it, so a file named calls is complete as soon
    // as it exists; await_call relies on that.
    testing::write_file(script,
                        "#!/bin/sh\n"
                        "out=\"" +
                            (dir / "calls") +
                            "\"\n"
                            "{ printf '%s\\n' \"$$\"; printf '%s\\n' \"$#\"; "
                            "for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$out.part\"\n"
                            "mv \"$out.part\" \"$out\"\n");
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer from getenv.
    saved_path = path ? path : "";
    ::setenv("PATH", ((dir.path() / "bin").string() + ":" + saved_path).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", saved_path.c_str(), 1); }

  // The arguments the opener saw, after waiting for it to run.
  std::vector<std::string> await_call(pid_t* pid) {
    const auto calls = dir.path() / "calls";
    EXPECT_TRUE(pump_main_until([&] { return std::filesystem::exists(calls); }, 5000));
    std::istringstream in(testing::read_file(calls));
    std::string line;
    std::getline(in, line);
    *pid = std::stoi(line);
    // The count is recorded apart from the arguments as a cross-check. An empty path gives count 1
    // and a lone NUL, which the loop below reads as one empty string; no arguments would give
    // count 0 and no NUL.
    std::getline(in, line);
    const int count = std::stoi(line);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    EXPECT_EQ(static_cast<int>(args.size()), count);
    // Left in place, the old record would end the next call's wait at once.
    std::filesystem::remove(calls);
    return args;
  }

  TempDir dir;
  std::string saved_path;
};

TEST_F(OpenFileTest, PassesThePathAsOneUnchangedArgumentAndReapsTheOpener) {
  const std::string paths[] = {
      "/home/user/Downloads/Aurenttolmar/Sermons/fr/fr/pdf/12_La_Foi.pdf",
      "/tmp/with spaces/and  two.pdf",
      "/tmp/quotes'\"`.pdf",
      "/tmp/a;rm -rf ~;b.pdf",
      "/tmp/$(touch pwned)$HOME.pdf",
      "-version",
      "--help",
      "/tmp/line\nfeed.pdf",
      "/does/not/exist.pdf",  // the opener's business, not ours
      "",
  };
  for (const auto& path : paths) {
    const auto outcome = open_file(path);
    ASSERT_FALSE(is_error(outcome)) << std::get<CommandError>(outcome).message;
    EXPECT_EQ(std::get<Json>(outcome), nullptr);
    pid_t pid = 0;
    EXPECT_EQ(await_call(&pid), std::vector<std::string>{path});
    // The child watch collects the exit; a zombie would keep /proc/<pid> alive.
    const auto proc = "/proc/" + std::to_string(pid);
    EXPECT_TRUE(pump_main_until([&] { return !std::filesystem::exists(proc); }, 5000))
        << "opener " << pid << " was not reaped";
  }
  // A shell expanding the $(touch pwned) path would create this file in the working directory it
  // inherited from the test.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(OpenFileTest, AnOpenerMissingFromThePathIsAnError) {
  ::setenv("PATH", (dir.path() / "empty").c_str(), 1);
  const auto outcome = open_file("/tmp/file.pdf");
  ASSERT_TRUE(is_error(outcome));
  EXPECT_NE(std::get<CommandError>(outcome).message.find("xdg-open"), std::string::npos)
      << std::get<CommandError>(outcome).message;
}

}  // namespace
}  // namespace tolmar
