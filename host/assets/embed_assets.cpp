// Build tool: compresses every file under a folder with brotli and writes an assembler file that
// includes the compressed bytes plus a C++ table naming them.
//   embed_assets <dist-folder> <output-folder> [left-out-file...]
// Left-out files (paths below the dist folder) are not embedded: a release build leaves out the
// front end's developer-only files.
#include <brotli/encode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The type depends on the last extension alone, compared in lower case: "Logo.PNG" becomes ".png"
// and gives "image/png", and "app.js.map" is looked up as ".map". A name with no extension or an
// unlisted one gets "application/octet-stream".
std::string mime_for(const fs::path& p) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html"},        {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},          {".json", "application/json"}, {".map", "application/json"},
      {".svg", "image/svg+xml"},     {".png", "image/png"},         {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".gif", "image/gif"},         {".webp", "image/webp"},
      {".ico", "image/x-icon"},      {".woff", "font/woff"},        {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},          {".otf", "font/otf"},          {".txt", "text/plain"},
      {".wasm", "application/wasm"}, {".mp3", "audio/mpeg"},        {".afm", "text/plain"}};
  std::string ext = p.extension().string();
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char holding a non-ASCII byte can be.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

// Puts a backslash before each quote and backslash, so a path can stand inside a quoted string of
// both the assembler file and the C++ table.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: embed_assets <dist-folder> <output-folder> [left-out-file...]\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path out = argv[2];
  const std::vector<std::string> left_out(argv + 3, argv + argc);
  fs::create_directories(out);

  std::vector<fs::path> files;
  // A missing folder is only a warning: both output files are still written, with an empty table,
  // and the tool returns 0.
  if (fs::is_directory(dist)) {
    for (const auto& e : fs::recursive_directory_iterator(dist))
      if (e.is_regular_file() &&
          std::ranges::find(left_out, fs::relative(e.path(), dist).generic_string()) ==
              left_out.end())
        files.push_back(e.path());
  } else {
    std::cerr << "embed_assets: " << dist << " does not exist; embedding no front-end files\n";
  }
  // Directory iteration has no fixed order, and the index of a file names its .br file and its
  // symbol; sorting gives the same tree the same names on each run.
  std::sort(files.begin(), files.end());

  std::ostringstream asm_text, table;
  asm_text << "    .section .rodata\n";
  table << "#include \"assets/embedded_assets.hpp\"\n\nextern \"C\" {\n";
  std::ostringstream entries;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::ifstream in(files[i], std::ios::binary);
    std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::uint8_t> packed(BrotliEncoderMaxCompressedSize(raw.size()) + 16);
    // Goes in as the buffer's capacity and comes back as the number of bytes produced; only that
    // many are written and recorded.
    std::size_t packed_size = packed.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                               raw.size(), raw.data(), &packed_size, packed.data())) {
      std::cerr << "embed_assets: cannot compress " << files[i] << "\n";
      return 1;
    }
    const fs::path br = out / ("asset_" + std::to_string(i) + ".br");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything includes it.
    std::ofstream(br, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()),
               static_cast<std::streamsize>(packed_size));
    // The assembler label and the extern declaration must use this same name, or the link fails.
    const std::string sym = "tolmar_asset_" + std::to_string(i);
    // The path is absolute, so the assembler finds the file from whatever folder it runs in.
    asm_text << "    .global " << sym << "\n    .balign 16\n"
             << sym << ":\n    .incbin \"" << escape(fs::absolute(br).string()) << "\"\n";
    table << "extern const unsigned char " << sym << "[];\n";
    const std::string url = "/" + fs::relative(files[i], dist).generic_string();
    // Two sizes go into each row: the compressed one as the length of the span, the original one
    // as the decompressed size.
    entries << "    {\"" << escape(url) << "\", \"" << mime_for(files[i]) << "\", {" << sym << ", "
            << packed_size << "u}, " << raw.size() << "u},\n";
  }
  // This empty section marks the object as not needing an executable stack; without it, linkers
  // may assume that it does.
  asm_text << "    .section .note.GNU-stack,\"\",@progbits\n";
  // C++ has no zero-length arrays, so an empty last row keeps kAssets valid when there are no
  // files, and embedded_assets() leaves it off: two files give three rows and a span of two. The
  // rows were gathered apart because the declarations must all come before the array.
  table << "}\n\nnamespace tolmar {\nnamespace {\nconst EmbeddedAsset kAssets[] = {\n"
        << entries.str() << "    {\"\", \"\", {}, 0u}};\n}  // namespace\n\n"
        << "std::span<const EmbeddedAsset> embedded_assets() {\n"
        << "  return std::span<const EmbeddedAsset>(kAssets, std::size(kAssets) - 1);\n}\n\n"
        << "}  // namespace tolmar\n";

  std::ofstream(out / "assets_blob.S") << asm_text.str();
  std::ofstream(out / "assets_index.cpp") << table.str();
  std::cout << "embed_assets: " << files.size() << " files\n";
  return 0;
}
