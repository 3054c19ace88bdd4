/*
 * Maps a file name's extension to a content type through a fixed table, with a generic type when
 * nothing matches.
 */
#include "loopback/media_types.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tolmar {

std::string_view media_type_for(const std::filesystem::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> types{{
      {".mp3", "audio/mpeg"},
      {".m4a", "audio/mp4"},
      {".aac", "audio/aac"},
      {".ogg", "audio/ogg"},
      {".oga", "audio/ogg"},
      {".opus", "audio/ogg"},
      {".wav", "audio/wav"},
      {".flac", "audio/flac"},
      {".weba", "audio/webm"},
      {".webm", "video/webm"},
      {".mp4", "video/mp4"},
      {".m4v", "video/mp4"},
      {".pdf", "application/pdf"},
      {".epub", "application/epub+zip"},
  }};
  // The extension keeps its dot and starts at the last one: "a.b.MP3" gives ".MP3". A name without
  // a dot gives an empty string, which matches no entry.
  std::string ext = file.extension().string();
  // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [suffix, type] : types) {
    if (ext == suffix) return type;
  }
  return "application/octet-stream";
}

}  // namespace tolmar
