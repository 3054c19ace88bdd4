// Exit and restart of the running program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tolmar {

struct RestartCommand {
  std::filesystem::path program;
  std::vector<std::string> argv;  // argv[0] included
};

// The program file and arguments of this process. Read once at start-up: after an update has
// been renamed over the program, /proc/self/exe still names the old, replaced image, so a
// restart must run the path, not the link.
RestartCommand current_command();

class ProcessControl {
 public:
  using ExitFn = std::function<void(int)>;
  // Without `exit`, an exit ends the main loop (quit_main_loop) and the application returns the
  // code once it has stopped its work: never std::exit from a handler, while workers still run.
  explicit ProcessControl(RestartCommand command = current_command(), ExitFn exit = {});

  const RestartCommand& restart_command() const { return command_; }
  void exit(int code) const;
  // Replaces this process with a fresh run of the program; returns only by throwing.
  [[noreturn]] void restart() const;

 private:
  RestartCommand command_;
  ExitFn exit_;
};

}  // namespace tolmar
