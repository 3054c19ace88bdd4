// The page's calls, routed: host commands by exact name, then platform operations ("plugin:...").
#pragma once

#include <memory>

#include "config/config.hpp"
#include "core/dispatcher.hpp"
#include "core/event_sink.hpp"
#include "core/user_dirs.hpp"

namespace tolmar {

std::unique_ptr<Dispatcher> make_host_dispatcher(EventSink& events, const Config& config,
                                                 const UserDirs& dirs);

}  // namespace tolmar
