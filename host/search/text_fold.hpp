// The two folded forms of a text that search compares: a term matches a text when the term's form
// is a substring of the text's form, the same form on both sides. The page folds with its own
// module by the same rules; tests/fixtures/search-folding.json holds the cases both must meet.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

// Case and compatibility forms folded for every script (NFKC_Casefold, Turkish dotted and dotless
// i meeting plain i, default-ignorable code points gone). NFC. Invalid UTF-8 becomes U+FFFD.
std::string case_fold(std::string_view utf8);

// case_fold, then the nonspacing marks on Latin, Greek, Cyrillic, Arabic and Hebrew letters
// dropped and a few letter variants merged (Persian/Arabic yeh and kaf, alef wasla, tatweel,
// œ æ ł ø đ). Other scripts keep their marks. NFC. Folding twice gives the same text.
std::string search_fold(std::string_view utf8);

struct FoldedForms {
  std::string search;
  std::string exact;
};
// Both forms at once, for the verse index, with the shared steps done once.
FoldedForms fold_forms(std::string_view utf8);

}  // namespace tolmar
