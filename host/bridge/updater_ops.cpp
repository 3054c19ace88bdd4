// The updater's operations: checked here, so a wrong call fails at once and not on the worker;
// then one at a time on the updater's worker.
#include <stdexcept>

#include "bridge/platform_call.hpp"

namespace tolmar {
namespace {

// Forwards download progress to the page on the call's channel, with the update's id.
std::function<void(const DownloadEvent&)> progress_forwarder(PlatformCall& call, long long rid) {
  std::string channel = call.args.optional_text("channel").value_or(PlatformOps::kUpdateEvent);
  if (!valid_event_name(channel))
    throw std::invalid_argument(call.op + ": argument \"channel\" is not a valid event name");
  EventSink& sink = call.s.sink;
  return [&sink, channel, rid](const DownloadEvent& e) {
    auto payload = e.to_json();
    payload["rid"] = rid;
    sink.emit(channel, payload);
  };
}

// A step that reports download progress: the update's id and channel checked, then the step.
template <typename Step>
void run_with_progress(PlatformCall& call, Reply& reply, Step step) {
  const long long rid = call.args.integer("rid");
  auto forward = progress_forwarder(call, rid);
  Updater& updater = call.s.updater;
  answer_from_worker(
      call.updater_worker,
      [&updater, step, rid, forward] {
        (updater.*step)(rid, forward);
        return CommandOutcome(Json(nullptr));
      },
      std::move(reply));
}

}  // namespace

void updater_check(PlatformCall& call, Reply& reply) {
  Updater& updater = call.s.updater;
  answer_from_worker(
      call.updater_worker,
      [&updater] {
        const auto found = updater.check();
        if (!found) return CommandOutcome(Json(nullptr));
        return CommandOutcome(Json{{"rid", found->rid},
                                   {"version", found->version},
                                   {"currentVersion", found->current_version},
                                   {"date", found->date},
                                   {"body", found->body}});
      },
      std::move(reply));
}

void updater_download(PlatformCall& call, Reply& reply) {
  run_with_progress(call, reply, &Updater::download);
}

void updater_install(PlatformCall& call, Reply& reply) {
  const long long rid = call.args.integer("rid");
  progress_forwarder(call, rid);  // the channel is checked on every call but check
  Updater& updater = call.s.updater;
  answer_from_worker(
      call.updater_worker,
      [&updater, rid] {
        updater.install(rid);
        return CommandOutcome(Json(nullptr));
      },
      std::move(reply));
}

void updater_download_and_install(PlatformCall& call, Reply& reply) {
  run_with_progress(call, reply, &Updater::download_and_install);
}

}  // namespace tolmar
