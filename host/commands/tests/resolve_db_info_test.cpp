/*
 * Feeds a table of language codes and database names to resolve_db_info and compares the answer as
 * text, whether it is a record or an error. A code is split at its hyphen, the first half giving
 * the folder and the second the language.
 */
#include "commands/resolve_db_info.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

// One call and its expected answer; the first four fields are passed on in the order they are
// declared.
struct Case {
  std::string initial;
  bool is_common;
  std::string app, common;
  std::string expected;  // the record as JSON text (key order included), or the error text
};

TEST(ResolveDbInfo, LayoutsAndFormatErrors) {
  // For cn-zh the folder is cn and the file vigil9q4x_zh.db, giving cn/vigil9q4x_zh.db. With
  // is_common set, the folder is the fixed word common, even when the file is My Common.db, and
  // the code still supplies lang. Halves are lower-cased, so FR-Fr gives fr and fr. The second
  // half may have two or four letters, but one or five is an error, as are digits, accented
  // letters, a leading space or a trailing line feed. Error texts repeat the code exactly as
  // given.
  const Case cases[] = {
      {"fr-fr", false, "vigil9q4x", "common",
       R"({"subdir":"fr","lang":"fr","dbname":"vigil9q4x_fr.db","dbpath":"fr/vigil9q4x_fr.db","is_common":false})"},
      // Folder and file name come from different halves of the code.
      {"cn-zh", false, "vigil9q4x", "common",
       R"({"subdir":"cn","lang":"zh","dbname":"vigil9q4x_zh.db","dbpath":"cn/vigil9q4x_zh.db","is_common":false})"},
      {"FR-Fr", false, "vigil9q4x", "common",
       R"({"subdir":"fr","lang":"fr","dbname":"vigil9q4x_fr.db","dbpath":"fr/vigil9q4x_fr.db","is_common":false})"},
      {"sa-arab", false, "vigil9q4x", "common",
       R"({"subdir":"sa","lang":"arab","dbname":"vigil9q4x_arab.db","dbpath":"sa/vigil9q4x_arab.db","is_common":false})"},
      {"en-en", true, "vigil9q4x", "common",
       R"({"subdir":"common","lang":"en","dbname":"common.db","dbpath":"common/common.db","is_common":true})"},
      // Names are inserted exactly as given, neither checked nor lower-cased.
      {"fr-fr", false, "Vigil", "Common",
       R"({"subdir":"fr","lang":"fr","dbname":"Vigil_fr.db","dbpath":"fr/Vigil_fr.db","is_common":false})"},
      {"fr-fr", true, "Vigil", "My Common",
       R"({"subdir":"common","lang":"fr","dbname":"My Common.db","dbpath":"common/My Common.db","is_common":true})"},
      // The format check applies to the common database too.
      {"fr", true, "vigil9q4x", "common", "Invalid format: fr must be in the format 'AA-AA{BC}'"},
      {"fr", false, "vigil9q4x", "common", "Invalid format: fr must be in the format 'AA-AA{BC}'"},
      {"fr_fr", false, "v", "c", "Invalid format: fr_fr must be in the format 'AA-AA{BC}'"},
      {"fr-frenc", false, "v", "c", "Invalid format: fr-frenc must be in the format 'AA-AA{BC}'"},
      {"fr-f", false, "v", "c", "Invalid format: fr-f must be in the format 'AA-AA{BC}'"},
      {"f1-fr", false, "v", "c", "Invalid format: f1-fr must be in the format 'AA-AA{BC}'"},
      {"fr-fr\n", false, "v", "c", "Invalid format: fr-fr\n must be in the format 'AA-AA{BC}'"},
      {" fr-fr", false, "v", "c", "Invalid format:  fr-fr must be in the format 'AA-AA{BC}'"},
      {"fré-fr", false, "v", "c", "Invalid format: fré-fr must be in the format 'AA-AA{BC}'"},
      {"fr-fé", false, "v", "c", "Invalid format: fr-fé must be in the format 'AA-AA{BC}'"},
      {"", false, "v", "c", "Invalid format:  must be in the format 'AA-AA{BC}'"},
  };
  for (const auto& c : cases) {
    const auto result = resolve_db_info({c.initial, c.is_common, c.app, c.common});
    // Both kinds of answer are checked against the same field. An answer of the wrong kind fails
    // too, since an error text never equals a record's JSON.
    if (const auto* error = std::get_if<CommandError>(&result)) {
      EXPECT_EQ(error->message, c.expected) << c.initial;
    } else {
      EXPECT_EQ(std::get<nlohmann::ordered_json>(result).dump(), c.expected) << c.initial;
    }
  }
}

}  // namespace
}  // namespace tolmar
