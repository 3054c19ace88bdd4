// The application's one configuration: identity, main window and settings, built at start-up
// from the values fixed at build time.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

struct WindowConfig {
  std::string label = "main";
  std::string title;
  std::string content = "index.html";
  int width = 1024;
  int height = 576;
};

struct Settings {
  std::string content_api_base;  // the API root is this + "/api"
  std::vector<std::string>
      update_endpoints;       // templates with {{target}}, {{arch}}, {{current_version}}
  std::string update_pubkey;  // Base64 of the two-line minisign public key file
  std::string website;
  std::string privacy_url;
  std::string contact_email;
  std::string developer_email;
  std::string developer_telegram;
  std::string developer_whatsapp;
  std::string video_embed_base;  // the video player's embed address, ending in "/"; the id follows
};

// A developer build takes the overrides below from the environment; a release build
// (-DTOLMAR_RELEASE=ON) takes nothing, and is the only kind tools/pack-release packs.
enum class BuildKind { developer, release };

// "developer" or "release".
const char* build_kind_name(BuildKind kind);

struct Config {
  BuildKind build_kind = BuildKind::release;
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
  WindowConfig window;
  Settings settings;
  std::string bench_probe;  // a script the benchmarks add to the page; developer builds only
  bool log_assets = false;  // print each app:// file served, with its size; developer builds only
  int sleep_minute_ms = 0;  // a sleep timer's minute in ms, 0 for a real one; developer builds only
};

// The built-in configuration. In a developer build, TOLMAR_CONTENT_API, TOLMAR_UPDATE_ENDPOINTS
// (addresses separated by spaces) and TOLMAR_UPDATE_PUBKEY replace the matching settings, and
// TOLMAR_BENCH_PROBE names the benchmarks' probe script; TOLMAR_VIDEO_EMBED points the video
// player at a stand-in; TOLMAR_SLEEP_MINUTE_MS shortens the sleep timer's minutes.
Config build_config();

// TOLMAR_SLEEP_MINUTE_MS's text as milliseconds: a whole number from 1 to 60000, else 0.
int sleep_minute_ms_of(const std::string& text);

}  // namespace tolmar
