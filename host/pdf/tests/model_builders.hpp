// Documents for the tests, written as the page writes them, and the sample pictures.
#pragma once

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolmar::pdf::testing {

using nlohmann::json;

// `style` holds the optional keys, such as bold or link, and is taken by value, so the caller's
// object is not changed. A "text" key in it would be overwritten.
inline json run(const std::string& text, json style = json::object()) {
  style["text"] = text;
  return style;
}

inline json paragraph(json runs, double size = 10, const std::string& align = "left",
                      json margin = {0, 0, 0, 0}, double line_height = 1) {
  return {{"type", "paragraph"}, {"runs", std::move(runs)},   {"size", size},
          {"align", align},      {"lineHeight", line_height}, {"margin", std::move(margin)}};
}

// The parser tests compare against these fixed numbers, so a change here must be made there too.
// The pairs of numbers stay JSON arrays, as nlohmann::json makes an object of a braced list only
// when its entries are pairs led by a string.
inline json chips(std::vector<std::string> labels) {
  return {
      {"type", "chips"}, {"labels", std::move(labels)}, {"size", 10},    {"background", "#bfdbfe"},
      {"radius", 2},     {"padding", {2, 1}},           {"gap", {3, 1}}, {"margin", {0, 1, 0, 4}}};
}

inline json pair(const std::string& first_language, json first, const std::string& second_language,
                 json second) {
  return {{"type", "pair"},
          {"cells",
           {{{"language", first_language}, {"runs", std::move(first)}},
            {{"language", second_language}, {"runs", std::move(second)}}}},
          {"size", 10},
          {"gap", 12},
          {"margin", {0, 0, 0, 6}}};
}

inline json picture_block() { return {{"type", "picture"}, {"margin", {0, 0, 0, 15}}}; }

// The margin of 20 is also built into the renderer tests, which take 40 off the page width.
inline json document(json blocks, const std::string& language = "fr-FR") {
  return {{"title", "Essai"},
          {"language", language},
          {"pageMargin", 20},
          {"linkColor", "#0000ff"},
          {"blocks", std::move(blocks)}};
}

// "colombe" (PNG 320×180), "rayons" (JPEG 320×180): resources/content/images-language.sql.
inline std::vector<std::uint8_t> sample_picture(const std::string& name) {
  std::ifstream in(std::string(TOLMAR_SOURCE_DIR) + "/resources/content/images-language.sql");
  std::stringstream sql;
  sql << in.rdbuf();
  std::smatch m;
  const std::string text = sql.str();
  // `name` goes into the pattern unescaped, so it must hold no regex characters. A file that could
  // not be opened leaves the text empty and ends in the same error.
  if (!std::regex_search(text, m, std::regex("\\('" + name + "', X'([0-9a-f]+)'\\)"))) {
    throw std::runtime_error("no sample picture " + name);
  }
  std::vector<std::uint8_t> bytes;
  const std::string hex = m[1];
  // Two hex digits make a byte, "ff" giving 255; an odd last digit is left off.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The body of a render_pdf call.
inline std::vector<std::uint8_t> frame(const json& doc,
                                       const std::vector<std::uint8_t>& picture = {}) {
  const std::string text = doc.dump();
  const auto n = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> body;
  body.reserve(4 + text.size() + picture.size());
  // Lowest byte first: a length of 300, 0x12c, becomes 44, 1, 0, 0. The length counts UTF-8 bytes,
  // not characters.
  for (const int shift : {0, 8, 16, 24}) body.push_back(static_cast<std::uint8_t>(n >> shift));
  body.insert(body.end(), text.begin(), text.end());
  body.insert(body.end(), picture.begin(), picture.end());
  return body;
}

}  // namespace tolmar::pdf::testing
