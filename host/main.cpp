/*
 * Prints the build kind and exits for a lone --build-kind; otherwise fills the options from the
 * command line and passes them, with the dispatcher factory, to run_app, whose result is the exit
 * code.
 */
#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/host_dispatcher.hpp"
#include "config/config.hpp"
#include "shell/app.hpp"

int main(int argc, char** argv) {
  // Answers without a display: which kind of build this program is.
  if (argc == 2 && std::string_view(argv[1]) == "--build-kind") {
    std::cout << tolmar::build_kind_name(tolmar::build_config().build_kind) << std::endl;
    return 0;
  }
  tolmar::AppOptions options;
  std::error_code ec;
  options.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, argv[0] is made absolute against the current directory.
  if (ec) options.executable = std::filesystem::absolute(argv[0]);
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  return tolmar::run_app(tolmar::build_config(), options, tolmar::make_host_dispatcher);
}
