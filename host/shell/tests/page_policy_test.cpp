#include "shell/page_policy.hpp"

#include <gtest/gtest.h>

#include "shell/asset_server.hpp"

namespace tolmar {
bool test_brotli_encode(const std::string& text, std::vector<std::uint8_t>& out, std::size_t& size);
namespace {

TEST(PagePolicy, OnlyTheApplicationsOwnPagesStayInside) {
  const std::pair<const char*, bool> cases[] = {
      {"app://localhost/index.html", true},
      {"app://localhost/", true},
      {"app://localhost", true},
      {"app://localhost.evil.example/", false},
      {"app://other/index.html", false},
      {"https://prophettolmar.org/", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"about:blank", false},
  };
  for (const auto& [uri, inside] : cases) EXPECT_EQ(is_internal_navigation(uri), inside) << uri;
}

TEST(PagePolicy, ConnectionsOnlyToTheBridgeAndTheContentService) {
  Config config = build_config();
  config.settings.content_api_base = "http://127.0.0.1:8123/base";
  const std::string csp = content_security_policy(config);
  EXPECT_NE(csp.find("connect-src 'self' ipc: http://127.0.0.1:8123;"), std::string::npos) << csp;
  EXPECT_EQ(csp.find("'unsafe-eval'"), std::string::npos);
  EXPECT_NE(csp.find("script-src 'self' https://www.youtube.com"), std::string::npos);
  EXPECT_EQ(origin_of("https://api.example.org:8443/x?y"), "https://api.example.org:8443");
  EXPECT_EQ(origin_of("no scheme"), "");
}

TEST(PagePolicy, SettingsReachThePageAsOneFrozenObject) {
  Config config = build_config();
  config.settings.content_api_base = "http://127.0.0.1:1/\"</script>";
  const std::string script = settings_script(config);
  EXPECT_EQ(script.rfind("window.__TOLMAR_SETTINGS__ = Object.freeze({", 0), 0u);
  EXPECT_NE(script.find("\"contentApiBase\":\"http://127.0.0.1:1/\\\"</script>\""),
            std::string::npos);
  EXPECT_NE(script.find("\"version\":\"1.1.3\""), std::string::npos);
  EXPECT_EQ(script.find("testHooks"), std::string::npos);
  config.settings.test_hooks = true;
  EXPECT_NE(settings_script(config).find("\"testHooks\":true"), std::string::npos);
}

TEST(AssetServer, ServesDecompressedFilesAndIndexAtTheRoot) {
  // Real brotli data: "<p>hi</p>" compressed at build time by the same encoder.
  const std::string text = "<!doctype html><title>x</title>";
  std::vector<std::uint8_t> packed(text.size() + 64);
  std::size_t packed_size = packed.size();
  ASSERT_TRUE(test_brotli_encode(text, packed, packed_size));
  const EmbeddedAsset assets[] = {
      {"/index.html", "text/html; charset=utf-8", {packed.data(), packed_size}, text.size()},
      {"/broken.js", "text/javascript", {packed.data(), 3}, text.size()},
  };
  AssetServer server(assets);
  for (const char* path : {"/", "", "/index.html"}) {
    auto r = server.serve(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(std::string(r->body.begin(), r->body.end()), text);
    EXPECT_EQ(r->mime, "text/html; charset=utf-8");
  }
  EXPECT_FALSE(server.serve("/missing.js"));
  EXPECT_FALSE(server.serve("/broken.js"));
  EXPECT_FALSE(server.serve("/../index.html"));
}

}  // namespace
}  // namespace tolmar
