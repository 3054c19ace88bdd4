/*
 * Renders a parsed document to PDF bytes in memory. The picture is decoded first, if a block asks
 * for it, then a cairo PDF surface, a drawing context and a Pango context are set up and a
 * PageWriter gets the blocks in document order. Cairo hands its output to a callback that adds it
 * to the result vector. The vector is complete only after the surface is finished, so errors are
 * checked there and thrown.
 */
#include "pdf/renderer.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/owned.hpp"
#include "pdf/page_writer.hpp"
#include "pdf/picture.hpp"

namespace tolmar::pdf {
namespace {

using CairoOwned = Owned<cairo_t, cairo_destroy>;
using FontOptionsOwned = Owned<cairo_font_options_t, cairo_font_options_destroy>;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> render_document(const Document& doc,
                                          std::span<const std::uint8_t> picture,
                                          std::ostream& notes) {
  std::optional<DecodedPicture> decoded;
  const bool wants_picture = std::any_of(doc.blocks.begin(), doc.blocks.end(), [](const Block& b) {
    return std::holds_alternative<PictureBlock>(b);
  });
  if (wants_picture && !picture.empty()) {
    std::string why;
    decoded = decode_picture(picture, why);
    if (!decoded) notes << "PDF picture left out: " << why << std::endl;
  }

  std::vector<std::uint8_t> out;
  // The surface keeps a pointer to `out`, so `out` is declared first and must neither move nor die
  // while the surface can still write.
  SurfaceOwned surface(cairo_pdf_surface_create_for_stream(append, &out, kPageWidth, kPageHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
  CairoOwned cr(cairo_create(surface.get()));

  // A font map of our own: renders run off the main thread, and Pango's default map is per thread.
  GObjectPtr<PangoFontMap> font_map(pango_cairo_font_map_new());
  GObjectPtr<PangoContext> context(pango_font_map_create_context(font_map.get()));
  pango_cairo_update_context(cr.get(), context.get());
  // At 72 per inch one point is one cairo unit; with Pango's usual 96 a size of 10 would come out
  // as 13.3.
  pango_cairo_context_set_resolution(context.get(), 72);  // sizes are points
  FontOptionsOwned options(cairo_font_options_create());
  // No hinting: positions on paper are exact, not snapped to a screen's pixels.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  // The language picks glyph forms (Chinese and Japanese) and orders the fallback fonts.
  pango_context_set_language(context.get(), pango_language_from_string(doc.language.c_str()));

  PageWriter writer(doc, cr.get(), context.get());
  // A picture block without a decoded picture matches no branch and draws nothing.
  for (const Block& block : doc.blocks) {
    if (const auto* p = std::get_if<Paragraph>(&block))
      writer.paragraph(*p);
    else if (const auto* c = std::get_if<Chips>(&block))
      writer.chips(*c);
    else if (const auto* pair = std::get_if<Pair>(&block))
      writer.pair(*pair);
    else if (decoded)
      writer.picture(std::get<PictureBlock>(block), *decoded);
  }
  // `writer` was given this raw pointer, so nothing may be drawn through it from here on.
  cr.reset();
  // Finishing writes out what cairo still holds, so a status read any earlier could miss a
  // failure.
  cairo_surface_finish(surface.get());
  if (const auto status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("PDF: ") + cairo_status_to_string(status));
  }
  surface.reset();
  return out;
}

}  // namespace tolmar::pdf
