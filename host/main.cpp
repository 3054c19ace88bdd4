#include <filesystem>
#include <string_view>

#include "app/host_dispatcher.hpp"
#include "config/config.hpp"
#include "shell/app.hpp"

int main(int argc, char** argv) {
  tolmar::AppOptions options;
  std::error_code ec;
  options.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) options.executable = std::filesystem::absolute(argv[0]);
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  return tolmar::run_app(tolmar::build_config(), options, tolmar::make_host_dispatcher);
}
