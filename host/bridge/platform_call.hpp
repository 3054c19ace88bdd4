// Inside PlatformOps: one operation's call as its handler sees it, and the table of handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bridge/args.hpp"
#include "bridge/platform_ops.hpp"

namespace tolmar {

struct PlatformCall {
  PlatformServices& s;
  WorkerPool& file_worker;
  WorkerPool& updater_worker;
  const std::string& op;  // "plugin:fs|read_file", for error texts
  Args args;
  std::optional<Bytes>& body;
};

// A handler answers at once (its result), or later through `reply`: it reads and checks every
// argument before it moves `reply`, so a refusal still answers through it.
using AnswerNow = CommandOutcome (*)(PlatformCall& call);
using AnswerLater = void (*)(PlatformCall& call, Reply& reply);
struct PlatformHandler {
  AnswerNow now = nullptr;
  AnswerLater later = nullptr;
};

// The handler of "service|name", or nothing when this host does not carry it out.
const PlatformHandler* find_platform_handler(std::string_view service_and_name);

// The handlers, by service, for the table.
CommandOutcome fs_exists(PlatformCall& call);
CommandOutcome fs_mkdir(PlatformCall& call);
CommandOutcome fs_write_file(PlatformCall& call);
CommandOutcome fs_write_text_file(PlatformCall& call);
CommandOutcome fs_remove(PlatformCall& call);
CommandOutcome fs_read_dir(PlatformCall& call);
CommandOutcome fs_copy_file(PlatformCall& call);
CommandOutcome fs_rename(PlatformCall& call);
CommandOutcome fs_stat(PlatformCall& call);
CommandOutcome fs_lstat(PlatformCall& call);
CommandOutcome fs_size(PlatformCall& call);
CommandOutcome fs_truncate(PlatformCall& call);
void fs_read_file(PlatformCall& call, Reply& reply);
void fs_read_text_file(PlatformCall& call, Reply& reply);

CommandOutcome path_resolve_directory(PlatformCall& call);
CommandOutcome path_join(PlatformCall& call);
CommandOutcome path_resolve(PlatformCall& call);
CommandOutcome path_normalize(PlatformCall& call);
CommandOutcome path_basename(PlatformCall& call);
CommandOutcome path_dirname(PlatformCall& call);
CommandOutcome path_extname(PlatformCall& call);
CommandOutcome path_is_absolute(PlatformCall& call);

void updater_check(PlatformCall& call, Reply& reply);
void updater_download(PlatformCall& call, Reply& reply);
void updater_install(PlatformCall& call, Reply& reply);
void updater_download_and_install(PlatformCall& call, Reply& reply);

}  // namespace tolmar
