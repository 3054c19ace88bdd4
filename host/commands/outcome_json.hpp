// Records whose key order is part of their form are built as ordered_json and handed on in the
// JSON type that CommandOutcome carries, so they keep that order wherever the carrier does.
#pragma once

#include <nlohmann/json.hpp>
#include <variant>

#include "core/command_outcome.hpp"

namespace tolmar {

using OutcomeJson = std::variant_alternative_t<0, CommandOutcome>;

inline CommandOutcome json_outcome(const nlohmann::ordered_json& value) {
  return CommandOutcome{std::in_place_index<0>, OutcomeJson(value)};
}

}  // namespace tolmar
