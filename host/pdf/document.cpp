/*
 * Turns the page's JSON into a Document, or throws a DocumentError at the first value that does
 * not fit. Control runs top down: parse_document reads the root fields, list_of applies a reader
 * to each list element, and block_of picks the block kind, whose lists go back through list_of.
 * Each reader takes the value together with its path, `where`, and extends that path for its
 * children. A wrong size deep in the tree is thus reported as, say,
 * "document.blocks[2].runs[0].size must be a number".
 */
#include "pdf/document.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tolmar::pdf {
namespace {

using nlohmann::json;

// Being noreturn, it lets callers such as block_of end on a failure without returning a value, and
// lets a check stand as a guard for the lines after it.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw DocumentError("PDF document: " + where + " " + what);
}

const json& field(const json& object, const char* key, const std::string& where) {
  // The type check comes first so that a list or a text in an object's place is reported as such,
  // not as a missing key.
  if (!object.is_object()) fail(where, "must be an object");
  const auto it = object.find(key);
  if (it == object.end()) fail(where + "." + key, "is missing");
  return *it;
}

// Page geometry bounds every length: nothing sensible is larger than the page.
double number_of(const json& value, const std::string& where, double low = 0, double high = 1000) {
  if (!value.is_number()) fail(where, "must be a number");
  const double n = value.get<double>();
  // A NaN would pass both comparisons, so finiteness is tested on its own. The bounds themselves
  // are allowed.
  if (!std::isfinite(n) || n < low || n > high) {
    fail(where, "must be between " + std::to_string(low) + " and " + std::to_string(high));
  }
  return n;
}

double number(const json& object, const char* key, const std::string& where, double low = 0,
              double high = 1000) {
  return number_of(field(object, key, where), where + "." + key, low, high);
}

// The text of the page goes to Pango, which takes no NUL inside a string.
std::string text_of(const json& value, const std::string& where) {
  if (!value.is_string()) fail(where, "must be a text");
  std::string text = value.get<std::string>();
  std::erase(text, '\0');
  return text;
}

std::string text(const json& object, const char* key, const std::string& where) {
  return text_of(field(object, key, where), where + "." + key);
}

Rgb colour(const json& object, const char* key, const std::string& where) {
  const std::string hex = text(object, key, where);
  // The whole shape is settled before std::stoi runs, which would otherwise throw its own
  // exception on "zz" or stop early at "1g".
  const bool ok = hex.size() == 7 && hex[0] == '#' &&
                  hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!ok) fail(where + "." + key, "must be a colour #rrggbb");
  // Channel i starts at character 1 + 2 * i: "#ff8000" gives "ff", "80" and "00", so 255, 128 and
  // 0, which become 1, about 0.502 and 0.
  auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
  return {channel(0), channel(1), channel(2)};
}

// A list of `count` numbers, each between 0 and 1000.
std::vector<double> numbers(const json& object, const char* key, const std::string& where,
                            std::size_t count, const char* what) {
  const json& value = field(object, key, where);
  const std::string at = where + "." + key;
  // The exact count is checked before any indexing, so margin and pair can read their fixed
  // positions without a check of their own.
  if (!value.is_array() || value.size() != count) fail(at, std::string("must be ") + what);
  std::vector<double> out;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(number_of(value[i], at + "[" + std::to_string(i) + "]"));
  }
  return out;
}

Margin margin(const json& object, const std::string& where) {
  const auto m = numbers(object, "margin", where, 4, "four numbers");
  // The JSON order is left, top, right, bottom, as the fields of Margin are declared; it differs
  // from the CSS order.
  return {m[0], m[1], m[2], m[3]};
}

std::pair<double, double> pair(const json& object, const char* key, const std::string& where) {
  const auto p = numbers(object, key, where, 2, "two numbers");
  return {p[0], p[1]};
}

bool flag(const json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  // A missing key means false, but a key that is present must hold a boolean: null is refused.
  if (it == object.end()) return false;
  if (!it->is_boolean()) fail(where + "." + key, "must be true or false");
  return it->get<bool>();
}

constexpr double kSmallest = 1, kLargest = 200;

TextRun run_of(const json& value, const std::string& where) {
  TextRun run;
  run.text = text(value, "text", where);
  run.bold = flag(value, "bold", where);
  run.italic = flag(value, "italic", where);
  // Size and link stay unset when their key is absent, so the run takes the size of its block and
  // is no link. A null counts as present and fails the type check.
  if (value.contains("size")) run.size = number(value, "size", where, kSmallest, kLargest);
  if (value.contains("link")) run.link = text(value, "link", where);
  return run;
}

// Each element of the list `key`, read by `read(element, where-of-element)`.
template <typename Read>
auto list_of(const json& object, const char* key, const std::string& where, Read read) {
  const json& value = field(object, key, where);
  const std::string at = where + "." + key;
  if (!value.is_array()) fail(at, "must be a list");
  // The element type is whatever `read` returns; decltype does not run the call. An empty list is
  // accepted and gives an empty vector.
  std::vector<decltype(read(value, at))> out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    out.push_back(read(value[i], at + "[" + std::to_string(i) + "]"));
  }
  return out;
}

// A BCP 47 tag: letters, digits and hyphens, as Pango and fontconfig take them.
std::string language_of(const json& object, const std::string& where) {
  std::string tag = text(object, "language", where);
  // Hyphens are the only separator taken: "pt-BR" passes, "pt_BR" and an empty text fail.
  const bool ok = !tag.empty() && tag.size() <= 35 &&
                  tag.find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                      "0123456789-") == std::string::npos;
  if (!ok) fail(where + ".language", "must be a language tag");
  return tag;
}

PairCell cell_of(const json& value, const std::string& where) {
  return {language_of(value, where), list_of(value, "runs", where, run_of)};
}

Block block_of(const json& value, const std::string& where) {
  // The type is read first because it decides which other keys are required. Keys that no reader
  // asks for are ignored.
  const std::string type = text(value, "type", where);
  if (type == "paragraph") {
    Paragraph p;
    p.runs = list_of(value, "runs", where, run_of);
    p.size = number(value, "size", where, kSmallest, kLargest);
    const std::string align = text(value, "align", where);
    if (align == "left")
      p.align = Align::left;
    else if (align == "center")
      p.align = Align::center;
    else if (align == "justify")
      p.align = Align::justify;
    else
      fail(where + ".align", "must be left, center or justify");
    p.line_height = number(value, "lineHeight", where, 0.5, 5);
    p.margin = margin(value, where);
    return p;
  }
  if (type == "chips") {
    Chips c;
    c.labels = list_of(value, "labels", where, text_of);
    c.size = number(value, "size", where, kSmallest, kLargest);
    c.background = colour(value, "background", where);
    c.radius = number(value, "radius", where, 0, 100);
    std::tie(c.padding_x, c.padding_y) = pair(value, "padding", where);
    std::tie(c.gap_right, c.gap_below) = pair(value, "gap", where);
    c.margin = margin(value, where);
    return c;
  }
  if (type == "picture") return PictureBlock{margin(value, where)};
  if (type == "pair") {
    const auto cells = list_of(value, "cells", where, cell_of);
    // The count must be checked before the two cells are indexed below. A cell may have an empty
    // run list, but it still needs its language.
    if (cells.size() != 2) fail(where + ".cells", "must be two cells");
    Pair p;
    p.cells = {cells[0], cells[1]};
    p.size = number(value, "size", where, kSmallest, kLargest);
    p.gap = number(value, "gap", where, 0, 200);
    p.margin = margin(value, where);
    return p;
  }
  fail(where + ".type", "must be paragraph, chips, picture or pair");
}

}  // namespace

Document parse_document(std::string_view text_json) {
  // With exceptions off, a syntax error yields a discarded value instead of nlohmann's own
  // exception, so callers get a DocumentError here too.
  const json root = json::parse(text_json, nullptr, false);
  if (root.is_discarded()) throw DocumentError("PDF document: not valid JSON");
  Document doc;
  // A root that is valid JSON but no object, such as a list, is refused by this first read with
  // "document must be an object".
  doc.title = text(root, "title", "document");
  doc.language = text(root, "language", "document");
  doc.page_margin = number(root, "pageMargin", "document", 0, 200);
  doc.link_color = colour(root, "linkColor", "document");
  doc.blocks = list_of(root, "blocks", "document", block_of);
  return doc;
}

}  // namespace tolmar::pdf
