// Turns a content locale code into the location of its database inside the per-user data
// folder. Computes names only; touches no file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "core/command_outcome.hpp"

namespace tolmar {

struct DbInfoRequest {
  std::string initial;  // e.g. "fr-fr", "cn-zh"
  bool is_common = false;
  std::string app_db_name;     // prefix of language databases, used as given
  std::string common_db_name;  // base name of the common database, used as given
};

// Two ASCII letters, a hyphen, two to four ASCII letters, and nothing after.
bool is_content_locale_code(std::string_view code);

// The record {subdir, lang, dbname, dbpath, is_common} in that key order, or the format error.
std::variant<nlohmann::ordered_json, CommandError> resolve_db_info(const DbInfoRequest& request);

}  // namespace tolmar
