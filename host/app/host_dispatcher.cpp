#include "app/host_dispatcher.hpp"

namespace tolmar {
namespace {

class HostDispatcher : public Dispatcher {
 public:
  void dispatch(const std::string& cmd, const nlohmann::json&, std::optional<Bytes>,
                Reply reply) override {
    reply(CommandError{"unknown command: " + cmd});
  }
};

}  // namespace

std::unique_ptr<Dispatcher> make_host_dispatcher(EventSink&, const Config&, const UserDirs&) {
  return std::make_unique<HostDispatcher>();
}

}  // namespace tolmar
