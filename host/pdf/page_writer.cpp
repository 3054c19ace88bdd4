/*
 * Places blocks from top to bottom with one shared cursor, y_, the height in points at which the
 * next thing is drawn on the current page. A block adds its top margin, asks make_room for the
 * height of its next unit (a line, a row of chips or the picture), draws at y_ and moves y_ on.
 * Asking may turn the page and reset y_, so it has to come before any drawing that reads y_. Text
 * goes through styled, make_layout and line_boxes, and is then drawn line by line with its link
 * areas.
 */
#include "pdf/page_writer.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>

#include "pdf/renderer.hpp"

namespace tolmar::pdf {
namespace {

// Pango counts in whole units of 1/1024: lengths are multiplied going in and divided coming out,
// so 12 becomes 12288. As a double it keeps the fraction when an int is divided: 1536 gives 1.5.
constexpr double kScale = PANGO_SCALE;

using AttrListOwned = Owned<PangoAttrList, pango_attr_list_unref>;
using FontDescriptionOwned = Owned<PangoFontDescription, pango_font_description_free>;
using LayoutIterOwned = Owned<PangoLayoutIter, pango_layout_iter_free>;
using RangesOwned = Owned<int, g_free>;

// Cairo's attribute strings quote with ' and escape with a backslash.
std::string quoted(std::string_view text) {
  // The text a'b becomes 'a\'b'; unescaped, the inner quote would end the value early and cairo
  // could not read the rest.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

// The document is held by reference, and the cairo and Pango contexts as plain pointers that are
// not released here, so all three must outlive the writer. The cursor starts at the top margin,
// which is what at_top tests for.
PageWriter::PageWriter(const Document& doc, cairo_t* cr, PangoContext* context)
    : doc_(doc), cr_(cr), context_(context), y_(doc.page_margin) {
  families_ = font_families(doc.language);
  right_to_left_ = writes_right_to_left(doc.language);
}

// Joins the runs into one text, so that Pango wraps and shapes across run borders, and records
// each run's style as a byte range. Ranges are in UTF-8 bytes, not characters: after a run "é" the
// next one starts at 2.
PageWriter::StyledText PageWriter::styled(const std::vector<TextRun>& runs) const {
  StyledText out{{}, AttrListOwned(pango_attr_list_new()), {}};
  std::string& text = out.text;
  auto add = [&](PangoAttribute* a, std::size_t start, std::size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    // The list takes ownership of the attribute, so it is not freed here.
    pango_attr_list_insert(out.attrs.get(), a);
  };
  for (const TextRun& run : runs) {
    const std::size_t start = text.size();
    text += run.text;
    const std::size_t end = text.size();
    // An empty run covers no bytes, so it would leave empty ranges behind.
    if (start == end) continue;
    if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
    if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
    if (run.size) add(pango_attr_size_new(static_cast<int>(*run.size * kScale)), start, end);
    if (run.link) {
      // Pango's colour channels are 16 bits wide: 0 to 1 maps to 0 to 65535.
      const auto c = [](double v) { return static_cast<guint16>(v * 65535); };
      add(pango_attr_foreground_new(c(doc_.link_color.r), c(doc_.link_color.g),
                                    c(doc_.link_color.b)),
          start, end);
      out.links.push_back({static_cast<unsigned>(start), static_cast<unsigned>(end), *run.link});
    }
  }
  return out;
}

void PageWriter::paragraph(const Paragraph& p) {
  StyledText styled_text = styled(p.runs);
  const std::string& text = styled_text.text;
  const std::vector<LinkSpan>& links = styled_text.links;
  PangoAttrList* attrs = styled_text.attrs.get();
  top_margin(p.margin.top);
  // A paragraph without text draws no line, yet both its margins still count, so it can serve as a
  // spacer.
  if (!text.empty()) {
    const double left = doc_.page_margin + p.margin.left;
    const double width = content_width() - p.margin.left - p.margin.right;
    GObjectPtr<PangoLayout> layout = make_layout(p.size);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout.get(), attrs);
    // Wrapping, centring and justifying all work against this width, so it must be set before the
    // lines are read.
    pango_layout_set_width(layout.get(), static_cast<int>(width * kScale));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // Left and justified paragraphs start at the side their own writing starts from.
    pango_layout_set_alignment(layout.get(),
                               p.align == Align::center ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout.get(), p.align == Align::justify);
    if (p.line_height != 1) pango_layout_set_line_spacing(layout.get(), p.line_height);
    draw_lines(layout.get(), left, links);
  }
  // This may move the cursor below the page's bottom without a page break. The next block's top
  // margin turns the page then, so a margin at the document's end adds no blank page.
  y_ += p.margin.bottom;
}

// Chips are collected into a row until the next one does not fit, since the row's height, and so
// its page, is known only once the row is complete; flush then draws it. With a width of 100 and a
// gap of 5, chips 40, 40 and 30 wide get x 0, 45 and 90; as 90 + 30 exceeds 100, the third starts
// a new row at 0. Right to left, the first two are mirrored to 60 and 15.
void PageWriter::chips(const Chips& c) {
  struct Chip {
    GObjectPtr<PangoLayout> layout;
    double x, width, height;
  };
  top_margin(c.margin.top);
  const double left = doc_.page_margin + c.margin.left;
  const double width = content_width() - c.margin.left - c.margin.right;
  std::vector<Chip> line;
  auto flush = [&] {
    double height = 0;
    for (const Chip& chip : line) height = std::max(height, chip.height);
    // Room is made once for the whole row, before any chip reads y_, so a row is not split between
    // pages.
    make_room(height);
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
    GObjectPtr<PangoLayout> layout = make_layout(c.size);
    pango_layout_set_text(layout.get(), label.c_str(), static_cast<int>(label.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double chip_width = logical.width / kScale + 2 * c.padding_x;
    const double chip_height = logical.height / kScale + 2 * c.padding_y;
    // A chip wider than the whole width still gets a row to itself; the test for an empty row
    // keeps an empty one from being flushed before it.
    if (!line.empty() && x + chip_width > width) {
      flush();
      x = 0;
    }
    line.push_back({std::move(layout), x, chip_width, chip_height});
    x += chip_width + c.gap_right;
  }
  // The last row has no following chip to push it out, so it is drawn here.
  if (!line.empty()) flush();
  y_ += c.margin.bottom;
}

void PageWriter::picture(const PictureBlock& block, const DecodedPicture& picture) {
  // As wide as the page, unless that would make it and its margins taller than a page.
  const double room = kPageHeight - 2 * doc_.page_margin - block.margin.top - block.margin.bottom;
  // The smaller factor keeps the proportions and meets both limits. With a content width of 500
  // and a room of 700, a 1000 by 2000 picture gets min(0.5, 0.35) and is drawn 350 by 700. Small
  // pictures are enlarged, as the factor is not capped at 1.
  const double scale = std::min(content_width() / picture.width, room / picture.height);
  const double height = picture.height * scale;
  top_margin(block.margin.top);
  make_room(height);
  cairo_save(cr_);
  // The origin is moved before scaling, so the offset stays in points and the surface can be set
  // at 0, 0. Save and restore keep both changes away from later blocks.
  cairo_translate(cr_, doc_.page_margin + block.margin.left, y_);
  cairo_scale(cr_, scale, scale);
  cairo_set_source_surface(cr_, picture.surface.get(), 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  y_ += height + block.margin.bottom;
}

// Lays out both cells first, then draws line n of each at the same height. Cells of 3 and 5 lines
// give 5 rows, the last two with one side blank. With 500 to share and a gap of 20, each column is
// 240 wide and the second starts 260 after the first.
void PageWriter::pair(const Pair& p) {
  struct Column {
    StyledText text;
    // The boxes in `lines` point into this layout, so the column keeps it alive until its rows are
    // drawn.
    GObjectPtr<PangoLayout> layout;
    std::vector<LineBox> lines;
    double left = 0;
  };
  top_margin(p.margin.top);
  const double width = (content_width() - p.margin.left - p.margin.right - p.gap) / 2;
  std::array<Column, 2> columns;
  std::size_t rows = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const PairCell& cell = p.cells[i];
    Column& column = columns[i];
    column.left = doc_.page_margin + p.margin.left + static_cast<double>(i) * (width + p.gap);
    column.text = styled(cell.runs);
    // An empty cell keeps no layout and no lines, so the row loops below pass over it.
    if (column.text.text.empty()) continue;
    // The cell's own language picks its fonts and glyph forms; its text's own direction
    // (Pango's default) aligns a right-to-left cell to its right edge.
    PangoAttribute* language =
        pango_attr_language_new(pango_language_from_string(cell.language.c_str()));
    language->start_index = 0;
    language->end_index = static_cast<guint>(column.text.text.size());
    pango_attr_list_insert_before(column.text.attrs.get(), language);
    column.layout = make_layout(p.size, font_families(cell.language));
    pango_layout_set_text(column.layout.get(), column.text.text.c_str(),
                          static_cast<int>(column.text.text.size()));
    pango_layout_set_attributes(column.layout.get(), column.text.attrs.get());
    pango_layout_set_width(column.layout.get(), static_cast<int>(width * kScale));
    pango_layout_set_wrap(column.layout.get(), PANGO_WRAP_WORD_CHAR);
    column.lines = line_boxes(column.layout.get());
    rows = std::max(rows, column.lines.size());
  }
  for (std::size_t row = 0; row < rows; ++row) {
    double height = 0;
    for (const Column& column : columns)
      if (row < column.lines.size()) height = std::max(height, column.lines[row].height);
    // The taller of the two lines decides, and the page turns before either is drawn, so both
    // halves of a row stay on one page.
    make_room(height);
    for (const Column& column : columns)
      if (row < column.lines.size()) draw_line(column.lines[row], column.left, column.text.links);
    y_ += height;
  }
  y_ += p.margin.bottom;
}

double PageWriter::content_width() const { return kPageWidth - 2 * doc_.page_margin; }
double PageWriter::bottom() const { return kPageHeight - doc_.page_margin; }
// The small tolerance absorbs rounding in the sums that lead to y_.
bool PageWriter::at_top() const { return y_ <= doc_.page_margin + 0.01; }

void PageWriter::new_page() {
  cairo_show_page(cr_);
  y_ = doc_.page_margin;
}

// A margin that does not fit on the page ends it; the next page starts at its top.
void PageWriter::top_margin(double margin) {
  y_ += margin;
  if (y_ > bottom()) new_page();
}

void PageWriter::make_room(double height) {
  if (y_ + height > bottom() && !at_top()) new_page();
}

GObjectPtr<PangoLayout> PageWriter::make_layout(double size) {
  return make_layout(size, families_);
}

GObjectPtr<PangoLayout> PageWriter::make_layout(double size, const std::string& families) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(context_));
  // The comma-separated families are tried in order for each character that the ones before lack.
  // The layout copies the description, so this one can be released on return.
  FontDescriptionOwned font(pango_font_description_from_string(families.c_str()));
  pango_font_description_set_size(font.get(), static_cast<int>(size * kScale));
  pango_layout_set_font_description(layout.get(), font.get());
  return layout;
}

// Reads the geometry of each laid-out line, in points. The boxes borrow their line pointers from
// the layout, which must stay alive and unchanged while they are used.
std::vector<PageWriter::LineBox> PageWriter::line_boxes(PangoLayout* layout) {
  std::vector<LineBox> boxes;
  LayoutIterOwned iter(pango_layout_get_iter(layout));
  do {
    int top = 0, below = 0;
    pango_layout_iter_get_line_yrange(iter.get(), &top, &below);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
    // Pango gives the baseline from the layout's top, but drawing needs it from the line's own
    // top, since a page break may come between lines. A line from 20480 to 36864 with its baseline
    // at 32768 gives a baseline of 12 and a height of 16.
    boxes.push_back({pango_layout_iter_get_line_readonly(iter.get()), logical.x / kScale,
                     (pango_layout_iter_get_baseline(iter.get()) - top) / kScale,
                     (below - top) / kScale});
  } while (pango_layout_iter_next_line(iter.get()));
  return boxes;
}

// One line at the current height; the caller has made room for it and moves on.
void PageWriter::draw_line(const LineBox& box, double left, const std::vector<LinkSpan>& links) {
  // Black is the colour for text without one of its own; the link colour set in styled overrides
  // it.
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_move_to(cr_, left + box.x, y_ + box.baseline);
  pango_cairo_show_layout_line(cr_, box.line);
  for (const LinkSpan& link : links) annotate(box.line, link, left, box.height);
}

void PageWriter::draw_lines(PangoLayout* layout, double left, const std::vector<LinkSpan>& links) {
  // Room is made for one line at a time, so a long paragraph flows on to the next page between
  // lines.
  for (const LineBox& box : line_boxes(layout)) {
    make_room(box.height);
    draw_line(box, left, links);
    y_ += box.height;
  }
}

// The link's area on this line: one rectangle per visual piece (bidirectional text may split it).
void PageWriter::annotate(PangoLayoutLine* line, const LinkSpan& link, double left, double height) {
  const unsigned line_start = static_cast<unsigned>(line->start_index);
  const unsigned line_end = line_start + static_cast<unsigned>(line->length);
  // Cuts the link to the bytes of this line. For a line over bytes 40 to 80, a link from 70 to 95
  // gives 70 to 80 here, and the rest falls to the following line. A link that lies elsewhere ends
  // with start >= end.
  const unsigned start = std::max(link.start, line_start);
  const unsigned end = std::min(link.end, line_end);
  if (start >= end) return;
  int* ranges = nullptr;
  int count = 0;
  pango_layout_line_get_x_ranges(line, static_cast<int>(start), static_cast<int>(end), &ranges,
                                 &count);
  // Pango allocates the array and leaves it to the caller, so it is owned from here on.
  const RangesOwned owned(ranges);
  std::string rects;
  for (int i = 0; i < count; ++i) {
    // The ranges come as start and end pairs measured from the layout's left edge, not the line's,
    // so only `left` is added and not the line's own x. With `left` at 50, the pair 10240, 20480
    // gives 60 to 70.
    const double x0 = left + ranges[2 * i] / kScale;
    const double x1 = left + ranges[2 * i + 1] / kScale;
    if (x1 <= x0) continue;
    rects += std::to_string(x0) + " " + std::to_string(y_) + " " + std::to_string(x1 - x0) + " " +
             std::to_string(height) + " ";
  }
  if (rects.empty()) return;
  const std::string attributes = "uri=" + quoted(link.uri) + " rect=[" + rects + "]";
  // The tag encloses no drawing because its rect list already states the area, as x, y, width and
  // height for each piece.
  cairo_tag_begin(cr_, CAIRO_TAG_LINK, attributes.c_str());
  cairo_tag_end(cr_, CAIRO_TAG_LINK);
}

void PageWriter::rounded_rectangle(double x, double y, double width, double height, double radius) {
  // Limiting the radius to half the shorter side keeps the corners from overlapping: a radius of
  // 100 on a chip 40 by 16 becomes 8, which gives round ends.
  const double r = std::min({radius, width / 2, height / 2});
  constexpr double kQuarter = G_PI / 2;
  // The new sub-path forgets the current point left by earlier drawing, which the first arc would
  // otherwise be joined to by a line. Each later arc is joined to the one before it, which draws
  // the straight sides; closing adds the last one. The caller fills the path.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + width - r, y + r, r, -kQuarter, 0);
  cairo_arc(cr_, x + width - r, y + height - r, r, 0, kQuarter);
  cairo_arc(cr_, x + r, y + height - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr_, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr_);
}

}  // namespace tolmar::pdf
