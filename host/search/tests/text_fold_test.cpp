// The folding rules over the case table the page's module is held to as well.
#include "search/text_fold.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace tolmar {
namespace {

nlohmann::json folding_cases() {
  std::ifstream in(std::string(TOLMAR_SOURCE_DIR) + "/tests/fixtures/search-folding.json");
  return nlohmann::json::parse(in);
}

TEST(TextFold, GivesEachCaseOfTheSharedTableItsTwoForms) {
  const auto cases = folding_cases();
  ASSERT_GE(cases.size(), 30u);
  for (const auto& c : cases) {
    const auto text = c["text"].get<std::string>();
    const auto search = c["search"].get<std::string>();
    const auto exact = c["exact"].get<std::string>();
    SCOPED_TRACE(c["name"].get<std::string>());
    EXPECT_EQ(search_fold(text), search);
    EXPECT_EQ(case_fold(text), exact);
    const auto both = fold_forms(text);
    EXPECT_EQ(both.search, search);
    EXPECT_EQ(both.exact, exact);
    // Folding what is folded changes nothing: the index folds texts, the page folds terms, and
    // a term may come already folded.
    EXPECT_EQ(search_fold(search), search);
    EXPECT_EQ(case_fold(exact), exact);
    // A text's exact form holds its search form's information: folding it further gives it.
    EXPECT_EQ(search_fold(exact), search);
  }
}

TEST(TextFold, KeepsWhatHasNoFoldAndReplacesBrokenUtf8) {
  struct Case {
    std::string text, search, exact;
  };
  const Case cases[] = {
      {"", "", ""},
      {"already plain 123 %_", "already plain 123 %_", "already plain 123 %_"},
      {std::string("a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3)},
      // A mark with no letter before it has nothing to shed it; one on a digit stays too.
      {"\xCC\x81x", "\xCC\x81x", "\xCC\x81x"},
      {"1\xCC\x81", "1\xCC\x81", "1\xCC\x81"},
      // Marks on an ASCII letter among ASCII, out of their canonical order: put in order, the
      // acute composed; both shed from the search form.
      {"xA\xCC\x81\xCC\xA7Z", "xaz", "x\xC3\xA1\xCC\xA7z"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC3", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(search_fold(c.text), c.search) << c.text;
    EXPECT_EQ(case_fold(c.text), c.exact) << c.text;
  }
}

}  // namespace
}  // namespace tolmar
