// The language's side of the renderer: font fallback order and writing direction.
#include <algorithm>
#include <cctype>

#include "pdf/renderer.hpp"

namespace tolmar::pdf {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool writes_right_to_left(std::string_view language) {
  const std::string_view primary = language.substr(0, language.find('-'));
  for (const std::string_view rtl : {"ar", "fa", "he", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"}) {
    if (primary == rtl) return true;
  }
  return false;
}

std::string font_families(std::string_view language) {
  std::string lang(language);
  std::transform(lang.begin(), lang.end(), lang.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Chinese, Japanese and Korean share characters but not their forms: each has its own face.
  std::string cjk = "Noto Sans CJK SC";
  if (starts_with(lang, "ja"))
    cjk = "Noto Sans CJK JP";
  else if (starts_with(lang, "ko"))
    cjk = "Noto Sans CJK KR";
  else if (lang == "zh-hk" || lang == "zh-mo")
    cjk = "Noto Sans CJK HK";
  else if (starts_with(lang, "zh-hant") || lang == "zh-tw")
    cjk = "Noto Sans CJK TC";
  const std::string scripts =
      "Noto Sans,Noto Sans Arabic,Noto Sans Hebrew,Noto Sans Devanagari,Noto Sans Bengali,"
      "Noto Sans Tamil,Noto Sans Telugu,Noto Sans Gujarati,Noto Sans Gurmukhi,Noto Sans Kannada,"
      "Noto Sans Malayalam,Noto Sans Sinhala,Noto Sans Thai,Noto Sans Lao,Noto Sans Khmer,"
      "Noto Sans Myanmar,Noto Sans Georgian,Noto Sans Armenian,Noto Sans Ethiopic";
  // In Chinese, Japanese and Korean text the CJK face sets Latin letters and punctuation too.
  const bool cjk_text =
      starts_with(lang, "zh") || starts_with(lang, "ja") || starts_with(lang, "ko");
  return cjk_text ? cjk + ",Liberation Sans," + scripts : "Liberation Sans," + scripts + "," + cjk;
}

}  // namespace tolmar::pdf
