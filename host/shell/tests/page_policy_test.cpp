/*
 * Checks what the page is told and allowed: the navigation verdicts, the content-security policy,
 * the settings script and the serving of embedded files. The navigation tests run tables of
 * addresses through the decision functions. The policy and settings tests take `build_config()`,
 * change the fields they care about and search the resulting text for exact fragments. The last
 * test compresses a small page itself, so that the asset server has real data to unpack.
 */
#include "shell/page_policy.hpp"

#include <gtest/gtest.h>

#include "shell/asset_server.hpp"

namespace tolmar {
// Declared outside the unnamed namespace, which would give it internal linkage and keep it from
// matching its definition elsewhere. `size` goes in as the room in `out` and comes back as the
// compressed length.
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

TEST(PagePolicy, TheMainViewStaysHomeAndUserClicksGoToTheDesktop) {
  using enum NavigationStage;
  using enum NavigationVerdict;
  const std::string base = "https://www.youtube.com/embed/";
  // The requests below keep only a view of their address, so this string has to live as long as
  // the table.
  const std::string embed = base + "abc?enablejsapi=1";
  struct Case {
    const char* what;
    // Filled by position: address, stage, user gesture, link click, main frame. Flags left out are
    // false.
    NavigationRequest request;
    NavigationVerdict verdict;
  };
  // The same player address gets different verdicts. At the navigation stage it loads, even with a
  // user gesture, unless a link was clicked, which sends it outside; at the response stage it
  // loads in a frame and is refused in the main one. The look-alike host fails the prefix match
  // where the embed address has a slash after `.com`. A new window never loads inside, so even the
  // application's own page is refused there.
  const Case cases[] = {
      {"own page", {"app://localhost/index.html#/sermons", navigation}, load},
      {"own page, clicked", {"app://localhost/#/landing", navigation, true, true}, load},
      {"player in a frame (script)", {embed, navigation}, load},
      {"player in a frame (made on a click)", {embed, navigation, true, false}, load},
      {"the service's own page", {"https://www.youtube.com/watch?v=abc", navigation}, refuse},
      {"the service's script", {"https://www.youtube.com/iframe_api", navigation}, refuse},
      {"look-alike host", {"https://www.youtube.com.evil.example/embed/x", navigation}, refuse},
      {"link to a player, clicked", {embed, navigation, true, true}, open_outside},
      {"web link, clicked", {"https://example.org/a?b", navigation, true, true}, open_outside},
      {"mail link, clicked", {"mailto:someone@example.org", navigation, true, true}, open_outside},
      {"phone link, clicked", {"tel:0123456", navigation, true, true}, open_outside},
      {"web address from a click handler", {"http://example.org/", navigation, true}, open_outside},
      {"web address by script", {"https://example.org/", navigation}, refuse},
      {"file link, clicked", {"file:///etc/passwd", navigation, true, true}, refuse},
      {"custom scheme, clicked", {"smb://host/share", navigation, true, true}, refuse},
      {"javascript link, clicked", {"javascript:alert(1)", navigation, true, true}, refuse},
      {"data address by script", {"data:text/html,<p>x", navigation}, refuse},
      {"other app host", {"app://localhost.evil/", navigation, true, true}, refuse},
      {"new window, clicked", {"https://example.org/", new_window, true, true}, open_outside},
      {"new window by script", {"https://example.org/", new_window}, refuse},
      {"new window of our own page", {"app://localhost/", new_window, true, true}, refuse},
      {"player answering in the main frame", {embed, response, false, false, true}, refuse},
      {"player answering in a frame", {embed, response, false, false, false}, load},
      {"web page answering in the main frame",
       {"https://example.org/", response, false, false, true},
       refuse},
      {"own page answering", {"app://localhost/index.html", response, false, false, true}, load},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_navigation(c.request, base), c.verdict) << c.what;
  // Without an embed address no outside frame loads.
  EXPECT_EQ(decide_navigation({embed, navigation}, ""), refuse);
}

TEST(PagePolicy, ConnectionsOnlyToTheBridgeAndTheContentService) {
  Config config = build_config();
  config.settings.content_api_base = "http://127.0.0.1:8123/base";
  const std::string csp = content_security_policy(config);
  // The closing semicolon belongs to the check: it proves that no further source follows in this
  // directive. Without a loopback origin there must be no gap in the list either.
  EXPECT_NE(csp.find("connect-src 'self' ipc: http://127.0.0.1:8123;"), std::string::npos) << csp;
  // With the loopback server running, its uploads too.
  EXPECT_NE(content_security_policy(config, "http://127.0.0.1:4000")
                .find("connect-src 'self' ipc: http://127.0.0.1:4000 http://127.0.0.1:8123;"),
            std::string::npos);
  // Remote audio and video addresses play whatever their scheme and host.
  EXPECT_NE(csp.find("media-src 'self' blob: https: http:;"), std::string::npos) << csp;
  EXPECT_EQ(csp.find("'unsafe-eval'"), std::string::npos);
  EXPECT_EQ(origin_of("https://api.example.org:8443/x?y"), "https://api.example.org:8443");
  EXPECT_EQ(origin_of("no scheme"), "");
}

TEST(PagePolicy, TheVideoServiceOnlyInFramesAndLocalPicturesOnlyInDeveloperBuilds) {
  Config config = build_config();
  config.settings.video_embed_base = "https://www.youtube.com/embed/";
  // Only the build kind changes between the rounds, so any difference in the policy comes from it.
  for (const BuildKind kind : {BuildKind::developer, BuildKind::release}) {
    config.build_kind = kind;
    const std::string csp = content_security_policy(config);
    // No script from anywhere but the application: the player's scripts run in its frame.
    EXPECT_NE(csp.find("script-src 'self';"), std::string::npos) << csp;
    EXPECT_EQ(csp.find("ytimg"), std::string::npos) << csp;
    // The directive names the whole origin, without `/embed/`. The narrower limit to embed
    // addresses is kept by `decide_navigation`.
    EXPECT_NE(csp.find("frame-src https://www.youtube.com;"), std::string::npos) << csp;
    const bool local =
        csp.find("img-src 'self' blob: data: https: http://127.0.0.1:*;") != std::string::npos;
    EXPECT_EQ(local, kind == BuildKind::developer) << csp;
    // A failed search alone would also pass if the directive had changed in some other way, so a
    // release build must show its exact form without the local address.
    if (!local) {
      EXPECT_NE(csp.find("img-src 'self' blob: data: https:;"), std::string::npos) << csp;
    }
  }
  EXPECT_NE(settings_script(config).find("\"videoEmbedBase\":\"https://www.youtube.com/embed/\""),
            std::string::npos);
}

TEST(PagePolicy, SettingsReachThePageAsOneFrozenObject) {
  Config config = build_config();
  // The quote would end the JSON string early if it were not escaped, so `1/"</script>` must
  // arrive as `1/\"</script>`. The closing tag stays as it is, because the script is evaluated and
  // not parsed as HTML.
  config.settings.content_api_base = "http://127.0.0.1:1/\"</script>";
  const std::string script = settings_script(config);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(script.rfind("window.__TOLMAR_SETTINGS__ = Object.freeze({", 0), 0u);
  EXPECT_NE(script.find("\"contentApiBase\":\"http://127.0.0.1:1/\\\"</script>\""),
            std::string::npos);
  // The number comes from `build_config()` and not from this test, so the literal has to follow
  // when the version changes.
  EXPECT_NE(script.find("\"version\":\"1.1.3\""), std::string::npos);
}

TEST(PagePolicy, AShortenedSleepMinuteReachesThePageOnlyWhenSet) {
  Config config = build_config();
  // Zero means unset: the key is left out altogether, not sent as 0.
  config.sleep_minute_ms = 0;
  EXPECT_EQ(settings_script(config).find("sleepMinuteMs"), std::string::npos);
  config.sleep_minute_ms = 250;
  EXPECT_NE(settings_script(config).find("\"sleepMinuteMs\":250"), std::string::npos);
}

TEST(AssetServer, ServesDecompressedFilesAndIndexAtTheRoot) {
  // Real brotli data: "<p>hi</p>" compressed at build time by the same encoder.
  const std::string text = "<!doctype html><title>x</title>";
  // A text this short may grow when compressed, so the buffer has 64 bytes to spare: 31 + 64 = 95.
  std::vector<std::uint8_t> packed(text.size() + 64);
  std::size_t packed_size = packed.size();
  ASSERT_TRUE(test_brotli_encode(text, packed, packed_size));
  // Both entries point into `packed`, which must stay alive and unresized while the server is
  // used. The second offers only the first 3 bytes of the stream but claims the full unpacked
  // size, so it cannot be unpacked completely.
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
  // Data that does not unpack counts as no file; the page never gets a partial body.
  EXPECT_FALSE(server.serve("/broken.js"));
  // Resolving the dots would lead to `/index.html`, which exists; the path is not resolved and
  // finds nothing.
  EXPECT_FALSE(server.serve("/../index.html"));
}

}  // namespace
}  // namespace tolmar
