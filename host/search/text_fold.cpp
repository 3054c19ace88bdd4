#include "search/text_fold.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <stdexcept>

namespace tolmar {
namespace {

const icu::Normalizer2& normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = instance(status);
  if (U_FAILURE(status) || !n) throw std::runtime_error(u_errorName(status));
  return *n;
}

const icu::Normalizer2& nfkc_casefold() {
  static const icu::Normalizer2& n = normalizer(&icu::Normalizer2::getNFKCCasefoldInstance);
  return n;
}
const icu::Normalizer2& nfd() {
  static const icu::Normalizer2& n = normalizer(&icu::Normalizer2::getNFDInstance);
  return n;
}
const icu::Normalizer2& nfc() {
  static const icu::Normalizer2& n = normalizer(&icu::Normalizer2::getNFCInstance);
  return n;
}

icu::UnicodeString normalized(const icu::Normalizer2& n, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out = n.normalize(text, status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return out;
}

void append_ascii_lower(std::string& out, std::string_view text) {
  for (char c : text) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The exact form, before it is written back as UTF-8.
icu::UnicodeString case_folded(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // Dotted capital I and dotless small i meet plain i before case folding, which would otherwise
  // keep them apart (İ → i + dot above, ı unchanged).
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t c = text.charAt(i);
    if (c == u'\u0130' || c == u'\u0131') text.setCharAt(i, u'i');
  }
  return normalized(nfkc_casefold(), text);
}

// The scripts whose letters shed their nonspacing marks. A character's script extensions count
// (the tatweel, of script Common, is used by Arabic and carries its marks).
bool sheds_marks(UChar32 base) {
  if (base < 0x80) return (base | 0x20) >= 'a' && (base | 0x20) <= 'z';
  for (const UScriptCode script :
       {USCRIPT_LATIN, USCRIPT_GREEK, USCRIPT_CYRILLIC, USCRIPT_ARABIC, USCRIPT_HEBREW})
    if (uscript_hasScript(base, script)) return true;
  return false;
}

bool is_mark(int8_t category) {
  return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
         category == U_ENCLOSING_MARK;
}

// Letter variants that are one letter to a reader, written as the common one.
void append_variant(icu::UnicodeString& out, UChar32 c) {
  switch (c) {
    case 0x06CC:  // Farsi yeh
    case 0x0649:  // alef maksura
      out.append(static_cast<UChar32>(0x064A));
      return;
    case 0x06A9:  // keheh
      out.append(static_cast<UChar32>(0x0643));
      return;
    case 0x0671:  // alef wasla
      out.append(static_cast<UChar32>(0x0627));
      return;
    case 0x0640:  // tatweel: stretching only
      return;
    case 0x0153:
      out.append(u"oe");
      return;
    case 0x00E6:
      out.append(u"ae");
      return;
    case 0x0142:
      out.append(u'l');
      return;
    case 0x00F8:
      out.append(u'o');
      return;
    case 0x0111:
      out.append(u'd');
      return;
    default:
      out.append(c);
  }
}

// The search form from the exact form: marks shed, variants merged, composed again.
icu::UnicodeString search_folded(const icu::UnicodeString& exact) {
  const icu::UnicodeString decomposed = normalized(nfd(), exact);
  icu::UnicodeString kept;
  bool base_sheds = false;  // no base yet: a leading mark stays
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    i += U16_LENGTH(c);
    const auto category = static_cast<int8_t>(u_charType(c));
    if (!is_mark(category)) {
      base_sheds = sheds_marks(c);
    } else if (category == U_NON_SPACING_MARK && base_sheds) {
      continue;
    }
    append_variant(kept, c);
  }
  return normalized(nfc(), kept);
}

// Both forms, or one, a piece at a time. ASCII folds to its lower case in both forms and never
// combines with what precedes it, so only each run of other characters, with the ASCII
// character before it (the base its first marks sit on, or compose with), goes through ICU.
// Verses of Latin-script languages are mostly ASCII.
FoldedForms fold_pieces(std::string_view text, bool search, bool exact) {
  FoldedForms out;
  if (search) out.search.reserve(text.size());
  if (exact) out.exact.reserve(text.size());
  auto append_lower = [&](std::string_view ascii) {
    if (search) append_ascii_lower(out.search, ascii);
    if (exact) append_ascii_lower(out.exact, ascii);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) {
      append_lower(text.substr(start));
      break;
    }
    const std::size_t piece = i > start ? i - 1 : i;
    append_lower(text.substr(start, piece - start));
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) ++i;
    const icu::UnicodeString folded = case_folded(text.substr(piece, i - piece));
    if (exact) folded.toUTF8String(out.exact);
    if (search) search_folded(folded).toUTF8String(out.search);
  }
  return out;
}

}  // namespace

std::string case_fold(std::string_view utf8) { return fold_pieces(utf8, false, true).exact; }

std::string search_fold(std::string_view utf8) { return fold_pieces(utf8, true, false).search; }

FoldedForms fold_forms(std::string_view utf8) { return fold_pieces(utf8, true, true); }

}  // namespace tolmar
