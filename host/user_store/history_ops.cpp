// The back/forward history: one row, the steps as JSON, the last 200 kept.
#include <algorithm>
#include <limits>

#include "user_store/ops.hpp"
#include "user_store/statement.hpp"

namespace tolmar::user_store {

Json history_get(OpCall& call) {
  Statement get(call.db, "SELECT steps, current FROM history WHERE id = 1");
  // Before the first save there is no row: the answer is an empty list, with -1 for no current
  // step.
  if (!get.step()) return Json{{"steps", Json::array()}, {"index", -1}};
  return Json{{"steps", Json::parse(get.text(0))}, {"index", get.integer(1)}};
}

Json history_set(OpCall& call) {
  const auto& a = call.args;
  // The length is not limited here, since a long list is trimmed below, not refused.
  const auto& steps = a.list("steps", std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string name = "steps[" + std::to_string(i) + "]";
    a.nested(name, steps[i]);
    if (steps[i].dump().size() > kStepBytes)
      a.wrong(name, "at most " + std::to_string(kStepBytes) + " bytes as JSON");
  }
  const long long index = a.integer("index", -1);
  // Checked against the full list as sent, before trimming moves the places.
  if (index >= static_cast<long long>(steps.size()))
    a.wrong("index", "-1 or the place of one of the steps");
  const std::size_t dropped = steps.size() > kHistorySteps ? steps.size() - kHistorySteps : 0;
  auto kept = nlohmann::json::array();
  for (std::size_t i = dropped; i < steps.size(); ++i) kept.push_back(steps[i]);
  // The index moves with the trimmed list. With a cap of 200, 205 steps drop 5: index 203 becomes
  // 198, and index 3, whose step is gone, becomes 0.
  const long long current = index < 0 ? -1 : std::max(0LL, index - static_cast<long long>(dropped));
  // The fixed id keeps the table to one row, replaced on each save.
  Statement(call.db,
            "INSERT INTO history (id, steps, current) VALUES (1, ?, ?) "
            "ON CONFLICT (id) DO UPDATE SET steps = excluded.steps, current = excluded.current")
      .bind(kept.dump())
      .bind(current)
      .run();
  return nullptr;
}

}  // namespace tolmar::user_store
