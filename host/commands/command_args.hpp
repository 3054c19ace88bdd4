// Argument checking shared by the host commands: every argument is read and type-checked before
// a command does anything, and a refusal names the argument.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolmar {

struct ArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `args` is the command's one JSON object (null counts as an empty object). Throws ArgumentError
// with "missing argument `key`" or "argument `key` must be a string|boolean".
std::string string_arg(const nlohmann::json& args, std::string_view key);
bool bool_arg(const nlohmann::json& args, std::string_view key);

}  // namespace tolmar
