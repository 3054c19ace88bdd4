/*
 * Lays out a checked Document with Pango and draws it through cairo into a PDF held in memory.
 * `render_document` prepares the picture, the surface and the text context, then feeds the blocks
 * in order to a PageWriter. The writer keeps one cursor, `y_`, which moves down as things are
 * drawn and returns to the top margin on a new page. Space has to be reserved before drawing,
 * because a page that has been shown cannot be changed. The bytes are complete once the surface is
 * finished.
 */
#include "pdf/renderer.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include "pdf/owned.hpp"
#include "pdf/picture.hpp"

namespace tolmar::pdf {
namespace {

// Pango counts in integer units of 1/1024; at the 72 dpi set below, one point is 1024 units, so 12
// points are 12288. As a double it keeps the divisions from being cut to whole points.
constexpr double kScale = PANGO_SCALE;

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Cairo calls this whenever it has output ready, up to the finishing of the surface, so the vector
// behind `closure` must live until then.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo's attribute strings quote with ' and escape with a backslash.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Without the backslash, a quote inside a link would end the uri value early and the rest
    // would be read as further attributes.
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

struct Rect {
  double x, y, width, height;
};

// A half-open range: `end` is the first byte after the link.
struct LinkSpan {
  unsigned start = 0, end = 0;  // bytes of the layout's text
  std::string uri;
};

// Draws blocks one below the other. The document, cairo context and Pango context are borrowed and
// must outlive the writer.
class PageWriter {
 public:
  PageWriter(const Document& doc, cairo_t* cr, PangoContext* context)
      : doc_(doc), cr_(cr), context_(context), y_(doc.page_margin) {
    families_ = font_families(doc.language);
    right_to_left_ = writes_right_to_left(doc.language);
  }

  // Joins the runs into one text so that Pango can wrap across their borders, with styles and
  // links kept as byte ranges. For the runs "Read " and "é" the ranges are 0 to 5 and 5 to 7, as é
  // takes two bytes in UTF-8. A paragraph without text still takes up its margins.
  void paragraph(const Paragraph& p) {
    std::string text;
    AttrListOwned attrs(pango_attr_list_new());
    std::vector<LinkSpan> links;
    // The list takes ownership of the attribute and sorts it by its start, so the range has to be
    // set before the insertion.
    auto add = [&](PangoAttribute* a, std::size_t start, std::size_t end) {
      a->start_index = static_cast<guint>(start);
      a->end_index = static_cast<guint>(end);
      pango_attr_list_insert(attrs.get(), a);
    };
    for (const TextRun& run : p.runs) {
      const std::size_t start = text.size();
      text += run.text;
      const std::size_t end = text.size();
      // An empty run covers no bytes, so it has nothing to style or link.
      if (start == end) continue;
      if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
      if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
      if (run.size) add(pango_attr_size_new(static_cast<int>(*run.size * kScale)), start, end);
      if (run.link) {
        // Pango colours have 16 bits per channel: 1 becomes 65535 and 0.5 becomes 32767.
        const auto c = [](double v) { return static_cast<guint16>(v * 65535); };
        add(pango_attr_foreground_new(c(doc_.link_color.r), c(doc_.link_color.g),
                                      c(doc_.link_color.b)),
            start, end);
        links.push_back({static_cast<unsigned>(start), static_cast<unsigned>(end), *run.link});
      }
    }
    top_margin(p.margin.top);
    if (!text.empty()) {
      const double left = doc_.page_margin + p.margin.left;
      const double width = content_width() - p.margin.left - p.margin.right;
      GObjectOwned<PangoLayout> layout(make_layout(p.size));
      pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
      pango_layout_set_attributes(layout.get(), attrs.get());
      pango_layout_set_width(layout.get(), static_cast<int>(width * kScale));
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
      // Left and justified paragraphs start at the side their own writing starts from.
      pango_layout_set_alignment(layout.get(),
                                 p.align == Align::center ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
      pango_layout_set_justify(layout.get(), p.align == Align::justify);
      if (p.line_height != 1) pango_layout_set_line_spacing(layout.get(), p.line_height);
      draw_lines(layout.get(), left, links);
    }
    y_ += p.margin.bottom;
  }

  // Gathers chips into `line` until the next one does not fit, then draws the whole row. Drawing
  // waits because the row's height, and with it the page it lands on, is known only when the row
  // is complete.
  void chips(const Chips& c) {
    struct Chip {
      GObjectOwned<PangoLayout> layout;
      double x, width, height;
    };
    top_margin(c.margin.top);
    const double left = doc_.page_margin + c.margin.left;
    const double width = content_width() - c.margin.left - c.margin.right;
    std::vector<Chip> line;
    auto flush = [&] {
      double height = 0;
      for (const Chip& chip : line) height = std::max(height, chip.height);
      // Room is made for the tallest chip before anything is drawn, so a row is not split between
      // two pages.
      make_room(height);
      // In a width of 400, a chip 60 wide at x 90 is drawn at 90, or in right-to-left text at 400
      // - 90 - 60 = 250.
      for (const Chip& chip : line) {
        // In right-to-left text the row starts at the right edge.
        const double x = right_to_left_ ? width - chip.x - chip.width : chip.x;
        rounded_rectangle(left + x, y_, chip.width, chip.height, c.radius);
        cairo_set_source_rgb(cr_, c.background.r, c.background.g, c.background.b);
        cairo_fill(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_move_to(cr_, left + x + c.padding_x, y_ + c.padding_y);
        pango_cairo_show_layout(cr_, chip.layout.get());
      }
      y_ += height + c.gap_below;
      line.clear();
    };
    double x = 0;
    for (const std::string& label : c.labels) {
      GObjectOwned<PangoLayout> layout(make_layout(c.size));
      pango_layout_set_text(layout.get(), label.c_str(), static_cast<int>(label.size()));
      PangoRectangle logical;
      pango_layout_get_extents(layout.get(), nullptr, &logical);
      // No width is set on the layout, so a label does not wrap. A label measuring 40 by 12 with
      // padding 6 and 3 makes a chip of 52 by 18.
      const double chip_width = logical.width / kScale + 2 * c.padding_x;
      const double chip_height = logical.height / kScale + 2 * c.padding_y;
      // With width 100 and gap 8, chips of 60 and 30 sit at 0 and 68 and end at 98; the trailing
      // gap does not count. A third chip starts a new row. The check for an empty line gives a
      // chip wider than the row a row of its own, without flushing an empty one first.
      if (!line.empty() && x + chip_width > width) {
        flush();
        x = 0;
      }
      line.push_back({std::move(layout), x, chip_width, chip_height});
      x += chip_width + c.gap_right;
    }
    // The loop flushes only when a further chip overflows, so the last row is still waiting here.
    if (!line.empty()) flush();
    y_ += c.margin.bottom;
  }

  void picture(const PictureBlock& block, const DecodedPicture& picture) {
    // As wide as the page, unless that would make it and its margins taller than a page.
    const double room = kPageHeight - 2 * doc_.page_margin - block.margin.top - block.margin.bottom;
    // Both ratios are points per pixel, and the smaller one satisfies both limits. With 500 points
    // of width and 700 of room, a 1000 x 2000 picture gets min(0.5, 0.35) and is drawn 350 x 700.
    const double scale = std::min(content_width() / picture.width, room / picture.height);
    const double height = picture.height * scale;
    top_margin(block.margin.top);
    make_room(height);
    // Saving and restoring keeps the shift and scale from affecting the blocks that follow.
    cairo_save(cr_);
    cairo_translate(cr_, doc_.page_margin + block.margin.left, y_);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, picture.surface.get(), 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    y_ += height + block.margin.bottom;
  }

 private:
  double content_width() const { return kPageWidth - 2 * doc_.page_margin; }
  double bottom() const { return kPageHeight - doc_.page_margin; }
  // The small tolerance absorbs rounding in the sums that lead to `y_`.
  bool at_top() const { return y_ <= doc_.page_margin + 0.01; }

  void new_page() {
    cairo_show_page(cr_);
    y_ = doc_.page_margin;
  }
  // A margin that does not fit on the page ends it; the next page starts at its top.
  void top_margin(double margin) {
    y_ += margin;
    if (y_ > bottom()) new_page();
  }
  void make_room(double height) {
    if (y_ + height > bottom() && !at_top()) new_page();
  }

  // The caller owns the returned layout. Pango copies the font description, so the local one can
  // be freed on return.
  PangoLayout* make_layout(double size) {
    PangoLayout* layout = pango_layout_new(context_);
    FontDescriptionOwned font(pango_font_description_from_string(families_.c_str()));
    pango_font_description_set_size(font.get(), static_cast<int>(size * kScale));
    pango_layout_set_font_description(layout, font.get());
    return layout;
  }

  // Draws line by line instead of the whole layout, so that a paragraph can continue on the next
  // page.
  void draw_lines(PangoLayout* layout, double left, const std::vector<LinkSpan>& links) {
    LayoutIterOwned iter(pango_layout_get_iter(layout));
    do {
      int top = 0, below = 0;
      pango_layout_iter_get_line_yrange(iter.get(), &top, &below);
      const double height = (below - top) / kScale;
      make_room(height);
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
      // Pango measures from the top of the paragraph, while `y_` is the top of this line on its
      // page, so `top` is subtracted. A line from 20480 to 40960 with its baseline at 35840 is 20
      // points high, with the baseline 15 below `y_`.
      const double baseline = (pango_layout_iter_get_baseline(iter.get()) - top) / kScale;
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter.get());
      cairo_set_source_rgb(cr_, 0, 0, 0);
      // logical.x carries the shift that centring or right-to-left writing gives the line.
      cairo_move_to(cr_, left + logical.x / kScale, y_ + baseline);
      pango_cairo_show_layout_line(cr_, line);
      // Link areas use `y_` as the line's top, so they must be written before it advances.
      for (const LinkSpan& link : links) annotate(line, link, left, height);
      y_ += height;
    } while (pango_layout_iter_next_line(iter.get()));
  }

  // The link's area on this line: one rectangle per visual piece (bidirectional text may split it).
  void annotate(PangoLayoutLine* line, const LinkSpan& link, double left, double height) {
    const unsigned line_start = static_cast<unsigned>(line->start_index);
    const unsigned line_end = line_start + static_cast<unsigned>(line->length);
    // Cuts the link to the part on this line: a link over bytes 10 to 50 and a line over 30 to 60
    // leave 30 to 50. No overlap makes start reach or pass end.
    const unsigned start = std::max(link.start, line_start);
    const unsigned end = std::min(link.end, line_end);
    if (start >= end) return;
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, static_cast<int>(start), static_cast<int>(end), &ranges,
                                   &count);
    // Pango allocates the array and leaves it to the caller to free.
    const std::unique_ptr<int, void (*)(gpointer)> owned(ranges, g_free);
    std::string rects;
    for (int i = 0; i < count; ++i) {
      // The array holds pairs of left and right edges in Pango units, measured from the layout's
      // left edge and not from the line's, so adding `left` is enough.
      const double x0 = left + ranges[2 * i] / kScale;
      const double x1 = left + ranges[2 * i + 1] / kScale;
      if (x1 <= x0) continue;
      rects += std::to_string(x0) + " " + std::to_string(y_) + " " + std::to_string(x1 - x0) + " " +
               std::to_string(height) + " ";
    }
    if (rects.empty()) return;
    const std::string attributes = "uri=" + quoted(link.uri) + " rect=[" + rects + "]";
    // Nothing is drawn between begin and end; the rect attribute alone gives the clickable area.
    cairo_tag_begin(cr_, CAIRO_TAG_LINK, attributes.c_str());
    cairo_tag_end(cr_, CAIRO_TAG_LINK);
  }

  void rounded_rectangle(double x, double y, double width, double height, double radius) {
    // The radius is held to half the shorter side so that the corners cannot overlap: a 40 x 16
    // chip with radius 100 gets 8 and has round ends.
    const double r = std::min({radius, width / 2, height / 2});
    constexpr double kQuarter = G_PI / 2;
    // Forgets the current point; otherwise cairo would draw a line from it to the first arc. The
    // straight sides come from cairo joining one arc to the next.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + width - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr_, x + width - r, y + height - r, r, 0, kQuarter);
    cairo_arc(cr_, x + r, y + height - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr_, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr_);
  }

  const Document& doc_;
  cairo_t* cr_;
  PangoContext* context_;
  std::string families_;
  bool right_to_left_ = false;
  // Distance in points from the top of the page to the next free place.
  double y_;
};

}  // namespace

// Compares the part before the first hyphen, so "ar-EG" counts as "ar"; a tag without a hyphen is
// compared whole.
bool writes_right_to_left(std::string_view language) {
  const std::string_view primary = language.substr(0, language.find('-'));
  for (const std::string_view rtl : {"ar", "fa", "he", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"}) {
    if (primary == rtl) return true;
  }
  return false;
}

// Builds a comma-separated list in order of preference, with later families supplying characters
// the earlier ones lack. "zh-TW" is lower-cased to "zh-tw" and begins with the TC face; "de"
// begins with Liberation Sans and has the SC face last.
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

std::vector<std::uint8_t> render_document(const Document& doc,
                                          std::span<const std::uint8_t> picture,
                                          std::ostream& notes) {
  std::optional<DecodedPicture> decoded;
  const bool wants_picture = std::any_of(doc.blocks.begin(), doc.blocks.end(), [](const Block& b) {
    return std::holds_alternative<PictureBlock>(b);
  });
  // A picture that is absent or cannot be decoded does not fail the document: its blocks are
  // skipped further down, margins included. A note is written just for bytes that were there but
  // could not be decoded.
  if (wants_picture && !picture.empty()) {
    std::string why;
    decoded = decode_picture(picture, why);
    if (!decoded) notes << "PDF picture left out: " << why << std::endl;
  }

  std::vector<std::uint8_t> out;
  // Cairo writes into `out` through `append`, so `out` is declared first and outlives the surface.
  SurfaceOwned surface(cairo_pdf_surface_create_for_stream(append, &out, kPageWidth, kPageHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
  CairoOwned cr(cairo_create(surface.get()));

  // A font map of our own: renders run off the main thread, and Pango's default map is per thread.
  GObjectOwned<PangoFontMap> font_map(pango_cairo_font_map_new());
  GObjectOwned<PangoContext> context(pango_font_map_create_context(font_map.get()));
  pango_cairo_update_context(cr.get(), context.get());
  pango_cairo_context_set_resolution(context.get(), 72);  // sizes are points
  std::unique_ptr<cairo_font_options_t, void (*)(cairo_font_options_t*)> options(
      cairo_font_options_create(), cairo_font_options_destroy);
  // No hinting: positions on paper are exact, not snapped to a screen's pixels.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  // The language picks glyph forms (Chinese and Japanese) and orders the fallback fonts.
  pango_context_set_language(context.get(), pango_language_from_string(doc.language.c_str()));

  PageWriter writer(doc, cr.get(), context.get());
  for (const Block& block : doc.blocks) {
    if (const auto* p = std::get_if<Paragraph>(&block))
      writer.paragraph(*p);
    else if (const auto* c = std::get_if<Chips>(&block))
      writer.chips(*c);
    else if (decoded)
      writer.picture(std::get<PictureBlock>(block), *decoded);
  }
  // The order matters: the drawing context goes first, then finishing the surface writes the last
  // page and the end of the file into `out`. Cairo keeps an error in the surface once it happens,
  // so a single status check after the finish covers the earlier writes too.
  cr.reset();
  cairo_surface_finish(surface.get());
  if (const auto status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("PDF: ") + cairo_status_to_string(status));
  }
  surface.reset();
  return out;
}

}  // namespace tolmar::pdf
