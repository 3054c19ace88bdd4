/*
 * Builds a web context on top of a data manager that keeps storage on disk when the user's folders
 * are known, and in memory otherwise. The data manager comes first because a context takes it at
 * construction and cannot change it later.
 */
#include "shell/web_context.hpp"

#include <filesystem>
#include <string>

namespace tolmar {
namespace {

GObjectPtr<WebKitWebsiteDataManager> make_data_manager(const Config& config,
                                                       const std::optional<UserDirs>& dirs) {
  if (!dirs)
    return GObjectPtr<WebKitWebsiteDataManager>(webkit_website_data_manager_new_ephemeral());
  const std::string data_dir = (dirs->app_data / "webview").string();
  const char* xdg_cache = g_getenv("XDG_CACHE_HOME");
  // An empty variable counts as unset. With XDG_CACHE_HOME=/c the result is
  // /c/<identifier>/webview, otherwise <home>/.cache/<identifier>/webview.
  const std::string cache_dir =
      ((xdg_cache != nullptr && *xdg_cache != '\0') ? std::filesystem::path(xdg_cache)
                                                    : dirs->home / ".cache") /
      config.identifier / "webview";
  return GObjectPtr<WebKitWebsiteDataManager>(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
}

}  // namespace

GObjectPtr<WebKitWebContext> make_web_context(const Config& config,
                                              const std::optional<UserDirs>& dirs) {
  const GObjectPtr<WebKitWebsiteDataManager> data_manager = make_data_manager(config, dirs);
  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data_manager.get()));
  // The sandbox has to be switched on before the context starts its first web process.
  webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

}  // namespace tolmar
