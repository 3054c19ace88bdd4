/*
 * Validates a locale code, splits it at the hyphen and assembles the folder and file name from the
 * lowercased halves.
 */
#include "commands/resolve_db_info.hpp"

#include <algorithm>

namespace tolmar {
namespace {

// Plain range checks ignore the C locale, and bytes of non-ASCII text fail them.
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

}  // namespace

bool is_content_locale_code(std::string_view code) {
  // The length is tested first, so code[2] and both substr calls stay in bounds, even for an empty
  // code.
  if (code.size() < 5 || code.size() > 7 || code[2] != '-') return false;
  const auto letters = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), is_ascii_letter);
  };
  return letters(code.substr(0, 2)) && letters(code.substr(3));
}

std::variant<nlohmann::ordered_json, CommandError> resolve_db_info(const DbInfoRequest& request) {
  if (!is_content_locale_code(request.initial)) {
    return CommandError{"Invalid format: " + request.initial +
                        " must be in the format 'AA-AA{BC}'"};
  }
  // The fixed offsets rely on the check above: "CN-ZH" gives "cn" and "zh".
  const std::string folder = ascii_lower(std::string_view(request.initial).substr(0, 2));
  const std::string lang = ascii_lower(std::string_view(request.initial).substr(3));

  // A common database ignores both halves in its path, yet the record still reports lang.
  const std::string subdir = request.is_common ? "common" : folder;
  const std::string dbname =
      request.is_common ? request.common_db_name + ".db" : request.app_db_name + "_" + lang + ".db";
  nlohmann::ordered_json record;
  record["subdir"] = subdir;
  record["lang"] = lang;
  record["dbname"] = dbname;
  record["dbpath"] = subdir + "/" + dbname;
  record["is_common"] = request.is_common;
  return record;
}

}  // namespace tolmar
