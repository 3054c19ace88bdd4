/*
 * Compares the version stored in the data folder with the running one and, when they differ or
 * none is stored, replaces the shipped databases and then records the new version.
 * provision_databases asks a resolver for each source path; resources_beside builds such a
 * resolver from a folder like the one find_resource_root picks. The version is written last, so a
 * run cut short is repeated at the next start. A failed copy becomes a line on the output stream,
 * and the work goes on.
 */
#include "startup/provisioning.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/durable_file.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

constexpr std::array kLanguages = {"fr", "en", "es", "pt"};

// Code points with the Unicode White_Space property, as UTF-8.
constexpr std::array<std::string_view, 25> kSpaces = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

// Answers empty text when the file cannot be opened or read, which then differs from any non-empty
// version.
std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return in.bad() ? std::string() : text.str();
}

void line(std::ostream& out, const std::string& text) { out << text << '\n' << std::flush; }

// Deletes the old copy first, so a missing resource leaves the database absent and the front end
// downloads it instead of reading a stale one.
void remove_quietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

void make_dirs_quietly(const fs::path& dir) {
  std::error_code ignored;
  fs::create_directories(dir, ignored);
}

}  // namespace

std::string trim_unicode_space(const std::string& text) {
  std::string_view view(text);
  bool trimmed = true;
  // One pass is not enough, because it tries the spaces in list order. With a no-break space
  // before a plain one, the plain space is tried first and does not match, then the no-break space
  // goes, and only the next pass removes the plain one.
  while (trimmed) {
    trimmed = false;
    for (auto space : kSpaces) {
      if (view.starts_with(space)) {
        view.remove_prefix(space.size());
        trimmed = true;
      }
      if (view.ends_with(space)) {
        view.remove_suffix(space.size());
        trimmed = true;
      }
    }
  }
  return std::string(view);
}

std::optional<fs::path> find_resource_root(const fs::path& executable) {
  const fs::path dir = executable.parent_path();
  // A bare file name has no parent folder to search from.
  if (dir.empty()) return std::nullopt;
  for (const fs::path& candidate : {dir, dir / "..", dir / "../share/zevozad-tolmar"}) {
    std::error_code ec;
    if (fs::is_directory(candidate / "resources", ec)) return fs::weakly_canonical(candidate, ec);
  }
  // Nothing installed: resolving still works, and each missing file is reported when copied.
  return dir;
}

std::function<std::optional<fs::path>(const std::string&)> resources_beside(
    std::optional<fs::path> resource_root) {
  // Joins without looking at the disk, so a path that names no file is found out only by the copy.
  return [root = std::move(resource_root)](const std::string& relative) -> std::optional<fs::path> {
    if (!root) return std::nullopt;
    return *root / relative;
  };
}

bool provision_databases(const ProvisioningInput& input, std::ostream& out) {
  if (const auto* error = std::get_if<DataDirError>(&input.data_dir)) {
    line(out, "⚠️ Failed to get app data dir: " + error->message + ", skipping migration");
    return false;
  }
  const fs::path& data = std::get<fs::path>(input.data_dir);
  make_dirs_quietly(data);

  const fs::path version_file = data / "version.txt";
  std::error_code status_ec;
  const auto status = fs::status(version_file, status_ec);
  // A status that cannot be read counts as a first start too.
  if (status_ec || !fs::exists(status)) {
    line(out, "🆕 App run for the first time");
  } else if (trim_unicode_space(read_text(version_file)) == input.version) {
    // Returns before any database is touched, so copies changed since the install stay.
    line(out, "🔁 App started normally (no migration needed)");
    line(out, "should run migration: false");
    return false;
  } else {
    line(out, "⬆️ App updated (version changed)");
  }

  for (const std::string lang : kLanguages) {
    make_dirs_quietly(data / lang);
    const fs::path name = lang + "/vigil9q4x_" + lang + ".db";
    remove_quietly(data / name);
    const auto resource = input.resolve_resource("resources/" + name.string());
    if (!resource) {
      line(out, "⚠️ Resource for locale '" + lang + "' not found, skipping");
      continue;
    }
    // Caught per language, so one failed copy does not keep the others from being installed.
    try {
      copy_file_durably(*resource, data / name);
    } catch (const std::system_error& e) {
      line(out, "⚠️ Failed to copy " + resource->string() + ": " + e.code().message());
    }
  }

  make_dirs_quietly(data / "common");
  remove_quietly(data / "common/common.db");
  const auto common = input.resolve_resource("resources/common/common.db");
  if (!common) {
    // Returning here leaves version.txt as it was, so the next start tries the install again.
    line(out, "⚠️ common.db resource not found, skipping common database");
    return true;
  }
  // A copy that fails, unlike a path that cannot be resolved, still lets the version be recorded.
  try {
    copy_file_durably(*common, data / "common/common.db");
  } catch (const std::system_error& e) {
    line(out, "⚠️ Failed to copy common.db: " + e.code().message());
  }

  try {
    write_file_durably(version_file, {reinterpret_cast<const std::uint8_t*>(input.version.data()),
                                      input.version.size()});
  } catch (const std::system_error& e) {
    line(out, "⚠️ Failed to update version.txt: " + e.code().message());
  }

  line(out, "✅ Databases migrated successfully!");
  line(out, "should run migration: true");
  return true;
}

}  // namespace tolmar
