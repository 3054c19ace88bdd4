// The permission set: the platform operations ("plugin:" + service + "|" + operation) the page
// may call. Host commands (no "plugin:" prefix) are outside it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace tolmar {

class PermissionSet {
 public:
  // The application's set.
  static PermissionSet standard();

  // nullopt when allowed; otherwise the refusal text, which names the operation.
  std::optional<std::string> check(const std::string& op) const;
  bool allowed(const std::string& op) const { return !check(op); }

  // Services whose operations are all refused but that exist (calls are refused, not unknown).
  void add_service(const std::string& service, std::set<std::string> operations);

 private:
  std::map<std::string, std::set<std::string>> services_;
};

// Splits "plugin:sql|select" into ("sql", "select"); nullopt for anything else.
std::optional<std::pair<std::string, std::string>> split_platform_op(const std::string& op);

}  // namespace tolmar
