#include "config/config.hpp"

#include <cstdlib>
#include <sstream>

#include "settings_values.hpp"

namespace tolmar {
namespace {

void override_from_env(const char* name, std::string& value) {
  if (!settings::kAllowOverrides) return;
  if (const char* v = std::getenv(name); v != nullptr && *v != '\0') value = v;
}

}  // namespace

Config build_config() {
  Config config{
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
          },
  };
  config.window.title = config.product_name;

  override_from_env("TOLMAR_CONTENT_API", config.settings.content_api_base);
  override_from_env("TOLMAR_UPDATE_PUBKEY", config.settings.update_pubkey);
  std::string endpoints;
  override_from_env("TOLMAR_UPDATE_ENDPOINTS", endpoints);
  if (!endpoints.empty()) {
    config.settings.update_endpoints.clear();
    std::istringstream words(endpoints);
    for (std::string e; words >> e;) config.settings.update_endpoints.push_back(e);
  }
  std::string hooks;
  override_from_env("TOLMAR_TEST_HOOKS", hooks);
  config.settings.test_hooks = hooks == "1";
  return config;
}

}  // namespace tolmar
