#include "config/config.hpp"

#include <cstdlib>
#include <sstream>

#include "settings_values.hpp"

// The update tests' "next release" (host/CMakeLists.txt) is built beside a developer build as a
// release in everything this file decides, so that the release tool packs it as it packs a
// release.
#if TOLMAR_RELEASE || defined(TOLMAR_NEXT_RELEASE)
#define TOLMAR_DEVELOPER_BUILD 0
#define TOLMAR_BUILD_KIND "release"
#else
#define TOLMAR_DEVELOPER_BUILD 1
#define TOLMAR_BUILD_KIND "developer"
#endif

namespace tolmar {
namespace {

// Kept in the program file, where tools/pack-release reads it without running the program.
[[gnu::used]] constexpr char kBuildKindMarker[] = "zevozad-tolmar build kind: " TOLMAR_BUILD_KIND;

#if TOLMAR_DEVELOPER_BUILD
void override_from_env(const char* name, std::string& value) {
  if (const char* v = std::getenv(name); v != nullptr && *v != '\0') value = v;
}
#endif

}  // namespace

int sleep_minute_ms_of(const std::string& text) {
  if (text.empty() || text.size() > 5) return 0;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= 60000 ? value : 0;
}

const char* build_kind_name(BuildKind kind) {
  return kind == BuildKind::developer ? "developer" : "release";
}

Config build_config() {
  Config config{
      .build_kind = TOLMAR_DEVELOPER_BUILD ? BuildKind::developer : BuildKind::release,
      .product_name = settings::kProductName,
#ifdef TOLMAR_VERSION_OVERRIDE
      .version = TOLMAR_VERSION_OVERRIDE,  // the update tests' "next release" build
#else
      .version = settings::kVersion,
#endif
      .identifier = settings::kIdentifier,
      .description = settings::kDescription,
      .window = {},
      .settings =
          {
              .content_api_base = settings::kContentApiBase,
              .update_endpoints =
                  {std::string(settings::kUpdateServiceBase) +
                       "/update/prophet-tolmar/prophet-tolmar/{{target}}-{{arch}}/"
                       "{{current_version}}",
                   std::string(settings::kReleaseServiceBase) +
                       "/api/desktop/release/{{target}}/{{arch}}/{{current_version}}"},
              .update_pubkey = settings::kUpdatePubkey,
              .website = settings::kWebsite,
              .privacy_url = settings::kPrivacyUrl,
              .contact_email = settings::kContactEmail,
              .developer_email = settings::kDeveloperEmail,
              .developer_telegram = settings::kDeveloperTelegram,
              .developer_whatsapp = settings::kDeveloperWhatsapp,
              .video_embed_base = settings::kVideoEmbedBase,
          },
  };
  config.window.title = config.product_name;

#if TOLMAR_DEVELOPER_BUILD
  // Release builds contain none of this: not even the variables' names are in the program.
  override_from_env("TOLMAR_CONTENT_API", config.settings.content_api_base);
  override_from_env("TOLMAR_UPDATE_PUBKEY", config.settings.update_pubkey);
  std::string endpoints;
  override_from_env("TOLMAR_UPDATE_ENDPOINTS", endpoints);
  if (!endpoints.empty()) {
    config.settings.update_endpoints.clear();
    std::istringstream words(endpoints);
    for (std::string e; words >> e;) config.settings.update_endpoints.push_back(e);
  }
  override_from_env("TOLMAR_BENCH_PROBE", config.bench_probe);
  std::string log_assets;
  override_from_env("TOLMAR_LOG_ASSETS", log_assets);
  config.log_assets = log_assets == "1";
  override_from_env("TOLMAR_VIDEO_EMBED", config.settings.video_embed_base);
  std::string sleep_minute;
  override_from_env("TOLMAR_SLEEP_MINUTE_MS", sleep_minute);
  config.sleep_minute_ms = sleep_minute_ms_of(sleep_minute);
#endif
  return config;
}

}  // namespace tolmar
