// Forwards the page's calls to whatever dispatcher is installed once the transport exists.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/dispatcher.hpp"

namespace tolmar {

class LateDispatcher : public Dispatcher {
 public:
  void set(std::unique_ptr<Dispatcher> inner) { inner_ = std::move(inner); }
  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    if (!inner_) return reply(CommandError{"the host is not ready"});
    inner_->dispatch(cmd, args, std::move(body), std::move(reply));
  }

 private:
  std::unique_ptr<Dispatcher> inner_;
};

}  // namespace tolmar
