// Lays the document's blocks out on PDF pages through one cairo context: paragraphs of styled
// runs with their links, rows of chips, the picture. Each block starts a page when it does not fit.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <vector>

#include "core/owned.hpp"
#include "pdf/document.hpp"
#include "pdf/picture.hpp"

namespace tolmar::pdf {

class PageWriter {
 public:
  PageWriter(const Document& doc, cairo_t* cr, PangoContext* context);

  void paragraph(const Paragraph& p);
  void chips(const Chips& c);
  void picture(const PictureBlock& block, const DecodedPicture& picture);
  // Both cells' lines drawn row by row, so a pair taller than the page's rest flows on together.
  void pair(const Pair& p);

 private:
  struct LinkSpan {
    unsigned start = 0, end = 0;  // bytes of the layout's text
    std::string uri;
  };

  // A run list as one text with its attributes and the byte ranges of its links.
  struct StyledText {
    std::string text;
    Owned<PangoAttrList, pango_attr_list_unref> attrs;
    std::vector<LinkSpan> links;
  };
  struct LineBox {
    PangoLayoutLine* line;
    double x, baseline, height;
  };

  StyledText styled(const std::vector<TextRun>& runs) const;
  static std::vector<LineBox> line_boxes(PangoLayout* layout);
  void draw_line(const LineBox& box, double left, const std::vector<LinkSpan>& links);
  double content_width() const;
  double bottom() const;
  bool at_top() const;
  void new_page();
  void top_margin(double margin);
  void make_room(double height);
  GObjectPtr<PangoLayout> make_layout(double size);
  GObjectPtr<PangoLayout> make_layout(double size, const std::string& families);
  void draw_lines(PangoLayout* layout, double left, const std::vector<LinkSpan>& links);
  void annotate(PangoLayoutLine* line, const LinkSpan& link, double left, double height);
  void rounded_rectangle(double x, double y, double width, double height, double radius);

  const Document& doc_;
  cairo_t* cr_;
  PangoContext* context_;
  std::string families_;
  bool right_to_left_ = false;
  double y_;
};

}  // namespace tolmar::pdf
