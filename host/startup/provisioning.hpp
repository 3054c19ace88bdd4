// Installs the databases that ship with the program into the per-user data folder on the first
// start and after every change of version. Reports on `out`; never fails the start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace tolmar {

struct DataDirError {
  std::string message;
};

struct ProvisioningInput {
  std::variant<std::filesystem::path, DataDirError> data_dir;
  // Resolves a resource's relative path ("resources/fr/vigil9q4x_fr.db"); empty when the program's
  // resource folder cannot be determined.
  std::function<std::optional<std::filesystem::path>(const std::string&)> resolve_resource;
  std::string version;
};

// The usual resolver: joins the relative path to the folder that holds "resources/".
std::function<std::optional<std::filesystem::path>(const std::string&)> resources_beside(
    std::optional<std::filesystem::path> resource_root);

// Returns whether the databases were (re)installed.
bool provision_databases(const ProvisioningInput& input, std::ostream& out);

// The folder holding "resources/": the program's own folder (installed next to it), its parent
// (the build tree) or <prefix>/share/zevozad-tolmar (an installed tree).
std::optional<std::filesystem::path> find_resource_root(const std::filesystem::path& executable);

// Trims Unicode white space from both ends of UTF-8 text.
std::string trim_unicode_space(const std::string& text);

}  // namespace tolmar
