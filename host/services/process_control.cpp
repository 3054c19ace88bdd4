#include "services/process_control.hpp"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/main_thread.hpp"

namespace tolmar {

RestartCommand current_command() {
  RestartCommand command;
  std::error_code ec;
  command.program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) command.program = "/proc/self/exe";

  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string arg;
  for (char c : raw) {
    if (c == '\0') {
      command.argv.push_back(std::move(arg));
      arg.clear();
    } else {
      arg.push_back(c);
    }
  }
  if (!arg.empty()) command.argv.push_back(std::move(arg));
  if (command.argv.empty()) command.argv.push_back(command.program.string());
  return command;
}

ProcessControl::ProcessControl(RestartCommand command, ExitFn exit)
    : command_(std::move(command)), exit_(std::move(exit)) {}

void ProcessControl::exit(int code) const {
  if (exit_) return exit_(code);
  quit_main_loop(code);
}

void ProcessControl::restart() const {
  std::vector<char*> argv;
  for (const auto& arg : command_.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The new program must not inherit this one's sockets and files (the web processes would
  // otherwise never see their host go). Marked close-on-exec rather than closed, so they still
  // work if the exec fails; kernels without close_range keep the old behaviour.
  ::close_range(3U, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execv(command_.program.c_str(), argv.data());
  throw std::system_error(errno, std::generic_category(),
                          "cannot restart " + command_.program.string());
}

}  // namespace tolmar
