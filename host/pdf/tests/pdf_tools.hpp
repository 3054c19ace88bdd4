// Reading rendered PDFs back with poppler's tools (pdftotext, pdffonts, pdftohtml, pdfimages),
// the way a person's viewer reads them.
#pragma once

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/owned.hpp"

namespace tolmar::pdf::testing {

// Output of a poppler tool run on `file`, a path in our own temporary folder (no quote in it).
// `to_stdout`: the tool writes where its output file argument says, "-" for standard output.
inline std::string run_tool(const std::string& command, const std::filesystem::path& file,
                            bool to_stdout = false) {
  const std::string line =
      command + " '" + file.string() + "'" + (to_stdout ? " -" : "") + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(line.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    out.append(buffer.data(), n);
  }
  return out;
}

inline std::filesystem::path write_pdf(const std::filesystem::path& file,
                                       const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return file;
}

inline std::string pdf_text(const std::filesystem::path& file) {
  return run_tool("pdftotext -enc UTF-8", file, true);
}

struct FontRow {
  std::string name;
  bool embedded = false;
  bool subset = false;
};

// The rows of a tool's table below its two heading lines, split at white space.
inline std::vector<std::vector<std::string>> table_rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(table);
  std::string line;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n < 2 || line.empty()) continue;
    std::istringstream fields(line);
    std::vector<std::string>& row = rows.emplace_back();
    for (std::string word; fields >> word;) row.push_back(word);
  }
  return rows;
}

inline std::vector<FontRow> pdf_fonts(const std::filesystem::path& file) {
  std::vector<FontRow> rows;
  for (const auto& f : table_rows(run_tool("pdffonts", file))) {
    // name, type (one or more words), encoding, emb, sub, uni, object number, generation
    if (f.size() >= 6) rows.push_back({f[0], f[f.size() - 5] == "yes", f[f.size() - 4] == "yes"});
  }
  return rows;
}

inline std::string xml_text(std::string text) {
  for (const auto& [entity, ch] : {std::pair{"&quot;", "\""},
                                   {"&#39;", "'"},
                                   {"&apos;", "'"},
                                   {"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::strlen(entity), ch);
    }
  }
  return text;
}

// One row per piece of text that lies under a link annotation: pdftohtml splits them.
struct LinkRow {
  std::string href;
  std::string text;
};

inline std::vector<LinkRow> pdf_links(const std::filesystem::path& file) {
  const std::string xml = run_tool("pdftohtml -xml -stdout -i -q", file);
  std::vector<LinkRow> links;
  const std::regex link(R"re(<a href="([^"]*)">([^<]*)</a>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), link); it != std::sregex_iterator();
       ++it) {
    links.push_back({xml_text((*it)[1].str()), xml_text((*it)[2].str())});
  }
  return links;
}

struct PictureRow {
  int page = 0, width = 0, height = 0;
  std::string encoding;
  double x_ppi = 0, y_ppi = 0;
};

inline std::vector<PictureRow> pdf_pictures(const std::filesystem::path& file) {
  std::vector<PictureRow> rows;
  for (const auto& f : table_rows(run_tool("pdfimages -list", file))) {
    if (f.size() < 14 || f[2] == "smask") continue;
    rows.push_back({std::stoi(f[0]), std::stoi(f[3]), std::stoi(f[4]), f[8], std::stod(f[12]),
                    std::stod(f[13])});
  }
  return rows;
}

// The words of `text` in order: runs of letters and their marks. Bidirectional controls and
// joiners, which text extraction adds or drops, punctuation and digits, which it may move
// around the edge of right-to-left text, do not count.
inline std::vector<std::string> letter_words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    const bool format = c == 0x200c || c == 0x200d || c == 0x200e || c == 0x200f ||
                        (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    if (format) continue;
    if (g_unichar_isalpha(c) || g_unichar_ismark(c)) {
      word.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    } else if (!word.empty()) {
      out.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// Whether the words of `part` occur one after another in `whole`.
inline bool has_in_order(const std::string& whole, const std::string& part) {
  const auto haystack = letter_words(whole);
  const auto needle = letter_words(part);
  return !needle.empty() && std::search(haystack.begin(), haystack.end(), needle.begin(),
                                        needle.end()) != haystack.end();
}

// The file's compressed streams, inflated: page contents, font maps.
inline std::vector<std::string> pdf_streams(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> streams;
  for (std::size_t at = 0; (at = pdf.find("stream\n", at)) != std::string::npos;) {
    at += 7;
    const std::size_t end = pdf.find("endstream", at);
    if (end == std::string::npos) break;
    GObjectPtr<GConverter> inflater(
        G_CONVERTER(g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_ZLIB)));
    std::string out(1 << 20, '\0');
    gsize read = 0, written = 0;
    if (g_converter_convert(inflater.get(), pdf.data() + at, end - at, out.data(), out.size(),
                            G_CONVERTER_INPUT_AT_END, &read, &written,
                            nullptr) != G_CONVERTER_ERROR) {
      out.resize(written);
      streams.push_back(std::move(out));
    }
    at = end;
  }
  return streams;
}

inline int pdf_pages(const std::filesystem::path& file) {
  std::smatch m;
  const std::string info = run_tool("pdfinfo", file);
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}

}  // namespace tolmar::pdf::testing
