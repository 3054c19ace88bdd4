// Argument checking for platform operations: a missing or mistyped argument fails with a text
// that names the operation and the argument.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tolmar {

class Args {
 public:
  Args(std::string op, const nlohmann::json& args);

  std::string text(const char* name) const;
  std::optional<std::string> optional_text(const char* name) const;
  long long integer(const char* name) const;
  std::optional<long long> optional_integer(const char* name) const;
  std::optional<bool> optional_flag(const char* name) const;
  std::vector<std::string> texts(const char* name) const;
  // Any JSON value; null when absent.
  nlohmann::json value(const char* name) const;
  // A nested object (absent or null gives an empty one).
  Args object(const char* name) const;
  // Every argument as it came, for a service that checks its own.
  const nlohmann::json& all() const { return args_; }

 private:
  [[noreturn]] void wrong(const char* name, const char* expected) const;
  const nlohmann::json* find(const char* name) const;

  std::string op_;
  std::string prefix_;  // "options." inside nested objects
  const nlohmann::json& args_;
};

}  // namespace tolmar
