// What the page's calls are handed to: host commands and platform operations, by name.
#pragma once

#include <optional>
#include <string>

#include "core/command_outcome.hpp"

namespace tolmar {

class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // Called on the main thread. `body` holds raw bytes sent with the call, if any. `reply` is
  // called exactly once, on the main thread, now or later.
  virtual void dispatch(const std::string& cmd, const nlohmann::json& args,
                        std::optional<Bytes> body, Reply reply) = 0;
};

}  // namespace tolmar
