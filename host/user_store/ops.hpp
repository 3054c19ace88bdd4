// The user store's operations, each run inside one transaction: what they see of the call, and
// where each is found by name.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "core/command_outcome.hpp"
#include "user_store/store_args.hpp"

namespace tolmar::user_store {

struct OpCall {
  sqlite3* db;
  const StoreArgs& args;
  long long now_ms;  // the host's clock, milliseconds since the epoch
};

using Op = Json (*)(OpCall& call);

// The operation named so ("reading_set"), or nullptr.
Op find_op(std::string_view name);

inline constexpr std::size_t kHistorySteps = 200;

Json status(OpCall& call);
Json setting_get(OpCall& call);
Json setting_set(OpCall& call);
Json reading_set(OpCall& call);
Json reading_get(OpCall& call);
Json reading_last(OpCall& call);
Json reading_marks(OpCall& call);
Json reading_unread(OpCall& call);
Json listening_set(OpCall& call);
Json listening_get(OpCall& call);
Json listening_many(OpCall& call);
Json listening_unheard(OpCall& call);
Json history_get(OpCall& call);
Json history_set(OpCall& call);
Json marks_list(OpCall& call);
Json mark_put(OpCall& call);
Json mark_delete(OpCall& call);
Json marks_import(OpCall& call);

}  // namespace tolmar::user_store
