// Draws the document model as PDF with Pango and Cairo's PDF surface: HarfBuzz shaping,
// bidirectional text, fontconfig fallback, font subsets embedded, link annotations. Sizes are
// points; the page is A4 with the document's margin, as the page's own renderer lays it out.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/document.hpp"

namespace tolmar::pdf {

inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 841.89;

// The font families in the order Pango tries them for text in `language` (BCP 47): a
// Helvetica-like face, the Noto face of each script, the CJK face of the language's own forms.
std::string font_families(std::string_view language);

// Whether text in `language` (BCP 47) is written from right to left: rows of chips then start at
// the right edge, as the paragraphs do.
bool writes_right_to_left(std::string_view language);

// The PDF's bytes. `picture` holds the bytes that picture blocks show; one that cannot be decoded
// is left out, and `notes` gets a line saying why. Throws std::runtime_error when cairo fails.
std::vector<std::uint8_t> render_document(const Document& doc,
                                          std::span<const std::uint8_t> picture,
                                          std::ostream& notes);

}  // namespace tolmar::pdf
