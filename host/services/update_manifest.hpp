// The update channel's answer: one JSON manifest per target and processor (docs/updates.md).
#pragma once

#include <string>

#include "services/semver.hpp"

namespace tolmar {

struct UpdateManifest {
  SemVer version;
  std::string version_text;  // as the manifest wrote it
  std::string date;
  std::string notes;
  std::string url;        // the package
  std::string signature;  // text of the package's .minisig file
};

// Throws naming the missing or malformed field.
UpdateManifest parse_update_manifest(const std::string& json_text);

// Fills {{target}}, {{arch}} and {{current_version}} in an endpoint template.
std::string expand_endpoint(std::string url_template, const std::string& target,
                            const std::string& arch, const std::string& current_version);

// The processor name as uname reports it (x86_64, aarch64, …).
std::string machine_arch();

}  // namespace tolmar
