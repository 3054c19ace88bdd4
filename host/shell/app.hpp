// The host application: builds the window and web view, runs the setup hook, then the main loop.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "config/config.hpp"
#include "core/dispatcher.hpp"
#include "core/event_sink.hpp"
#include "core/user_dirs.hpp"

namespace tolmar {

struct AppOptions {
  std::filesystem::path executable;
  bool automation = false;  // started by WebKitWebDriver
};

// Builds the platform services and host commands once the event channel to the page exists.
using DispatcherFactory =
    std::function<std::unique_ptr<Dispatcher>(EventSink& events, const Config&, const UserDirs&)>;

// Returns the process exit status. Prints a one-line fatal message when the window system fails.
int run_app(const Config& config, const AppOptions& options,
            const DispatcherFactory& make_dispatcher);

}  // namespace tolmar
