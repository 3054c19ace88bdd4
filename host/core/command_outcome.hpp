// What a host command or platform operation answers: a JSON value, raw bytes, or an error text.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace tolmar {

struct Bytes {
  std::vector<std::uint8_t> data;
  std::string content_type = "application/octet-stream";
};

struct CommandError {
  std::string message;
};

// JSON keeps the order in which keys were inserted: some records have a fixed key order.
using Json = nlohmann::ordered_json;
using CommandOutcome = std::variant<Json, Bytes, CommandError>;

// Called exactly once per command, on the main thread.
using Reply = std::function<void(CommandOutcome)>;

inline bool is_error(const CommandOutcome& outcome) {
  return std::holds_alternative<CommandError>(outcome);
}

}  // namespace tolmar
