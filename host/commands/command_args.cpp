/*
 * Reads one named argument out of a command's JSON object and checks its type, throwing
 * ArgumentError when it can't.
 */
#include "commands/command_args.hpp"

namespace tolmar {
namespace {

// The result refers into `args`, which must outlive it. Null arguments pass the first check and
// end as a missing argument.
const nlohmann::json& lookup(const nlohmann::json& args, std::string_view key) {
  if (!args.is_object() && !args.is_null()) throw ArgumentError("arguments must be a JSON object");
  if (args.is_object()) {
    if (const auto it = args.find(key); it != args.end()) return *it;
  }
  throw ArgumentError("missing argument `" + std::string(key) + "`");
}

// A key that is present with the value null ends here, not as missing.
[[noreturn]] void wrong_type(std::string_view key, std::string_view type) {
  throw ArgumentError("argument `" + std::string(key) + "` must be " + std::string(type));
}

}  // namespace

std::string string_arg(const nlohmann::json& args, std::string_view key) {
  const auto& value = lookup(args, key);
  if (!value.is_string()) wrong_type(key, "a string");
  return value.get<std::string>();
}

bool bool_arg(const nlohmann::json& args, std::string_view key) {
  const auto& value = lookup(args, key);
  if (!value.is_boolean()) wrong_type(key, "a boolean");
  return value.get<bool>();
}

}  // namespace tolmar
