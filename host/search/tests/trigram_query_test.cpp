/*
 * Pins the exact query text that trigram_match builds from one term or a list, including the empty
 * string for input with no run of three characters.
 */
#include "search/trigram_query.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(TrigramMatch, QuotesEachPieceOfTheRunsBetweenWildcards) {
  // "été" is five bytes but three characters, so it gives one piece; "aaaa" gives the same piece
  // twice and keeps it once.
  const std::pair<std::string, std::string> cases[] = {
      {"foi", R"("foi")"},
      {"fois", R"("foi" AND "ois")"},
      {"fo", ""},
      {"f%oi_x", ""},
      {"ab%cde", R"("cde")"},
      {"été", R"("été")"},
      {"上帝的话", R"("上帝的" AND "帝的话")"},
      {"a\"bc", R"("a""b" AND """bc")"},
      {"aaaa", R"("aaa")"},
  };
  for (const auto& [text, query] : cases) EXPECT_EQ(trigram_match(text), query) << text;
}

TEST(TrigramMatch, AndsThePiecesOfEveryTermOnce) {
  // Terms too short for a piece add no condition, and pieces stand in order of first appearance.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"foi", "lumière"}, R"("foi" AND "lum" AND "umi" AND "miè" AND "ièr" AND "ère")"},
      {{"fo", "foi"}, R"("foi")"},
      {{"foi", "fo"}, R"("foi")"},
      {{"foi", "la foi"}, R"("foi" AND "la " AND "a f" AND " fo")"},
      {{"fo", "%", "ab"}, ""},
      {{}, ""},
      {{"de la", "de la"}, R"("de " AND "e l" AND " la")"},
  };
  for (const auto& [terms, query] : cases)
    EXPECT_EQ(trigram_match(terms), query) << testing::PrintToString(terms);
}

}  // namespace
}  // namespace tolmar
