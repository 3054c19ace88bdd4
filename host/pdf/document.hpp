// The PDF document model that the page builds (frontend/shared/lib/pdf/document-model.ts), read
// from its JSON. Lengths are in points. Everything is checked here, so the renderer can trust it.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolmar::pdf {

struct DocumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Rgb {
  double r = 0, g = 0, b = 0;
};

struct Margin {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct TextRun {
  std::string text;  // "\n" breaks the line
  bool bold = false;
  bool italic = false;
  std::optional<double> size;
  std::optional<std::string> link;
};

enum class Align { left, center, justify };

struct Paragraph {
  std::vector<TextRun> runs;
  double size = 10;
  Align align = Align::left;
  double line_height = 1;
  Margin margin;
};

struct Chips {
  std::vector<std::string> labels;
  double size = 10;
  Rgb background;
  double radius = 0;
  double padding_x = 0, padding_y = 0;
  double gap_right = 0, gap_below = 0;
  Margin margin;
};

struct PictureBlock {
  Margin margin;
};

// Two texts side by side, each in its own language and script: a verse beside its translation.
// The first cell takes the left half of the width; an empty cell leaves its half blank.
struct PairCell {
  std::string language;  // BCP 47
  std::vector<TextRun> runs;
};

struct Pair {
  std::array<PairCell, 2> cells;
  double size = 10;
  double gap = 0;  // between the two halves
  Margin margin;
};

using Block = std::variant<Paragraph, Chips, PictureBlock, Pair>;

struct Document {
  std::string title;
  std::string language;  // BCP 47
  double page_margin = 20;
  Rgb link_color;
  std::vector<Block> blocks;
};

// Throws DocumentError naming what is wrong.
Document parse_document(std::string_view json);

}  // namespace tolmar::pdf
