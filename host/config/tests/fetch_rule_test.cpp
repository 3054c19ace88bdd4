/*
 * Puts a table of addresses through fetch_refusal once per build kind and compares whether the
 * answer is empty with the expected verdict. Because the table covers look-alike hosts and
 * malformed text as well as plain cases, it also exercises the parsing and the loopback check
 * underneath.
 */
#include "config/fetch_rule.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(FetchRule, ReleaseBuildsFetchOnlyHttpsDeveloperBuildsAlsoPlainHttpToThisMachine) {
  struct Case {
    const char* url;
    bool release, developer;  // fetched by that kind of build
  };
  const Case cases[] = {
      {"https://content.example.org/db/fr-fr?expires=1&sig=ab", true, true},
      {"HTTPS://Content.Example.org/a.mp3", true, true},
      {"https://127.0.0.1:8443/a.mp3", true, true},
      {"http://content.example.org/db/fr-fr", false, false},
      {"http://127.0.0.1:8787/db/fr-fr", false, true},
      {"http://127.0.0.2:40123/db/fr-fr", false, true},
      {"http://localhost/a.mp3", false, true},
      {"http://[::1]:8080/a.mp3", false, true},
      // Names and user parts that only look like this machine.
      {"http://127.0.0.1.example.org/a.mp3", false, false},
      {"http://127.evil.example/a.mp3", false, false},
      {"http://127.0.0.1@evil.example/a.mp3", false, false},
      {"http://localhost.evil.example/a.mp3", false, false},
      // Not web addresses at all.
      {"ftp://127.0.0.1/a.mp3", false, false},
      {"file:///etc/passwd", false, false},
      {"//content.example.org/a.mp3", false, false},
      {"not an address", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(fetch_refusal(c.url, BuildKind::release).empty(), c.release);
    EXPECT_EQ(fetch_refusal(c.url, BuildKind::developer).empty(), c.developer);
  }
  // Fixes the release wording exactly; a developer build's refusal goes on to mention plain http.
  EXPECT_EQ(fetch_refusal("http://127.0.0.1/a.mp3", BuildKind::release),
            "the address http://127.0.0.1/a.mp3 is refused: only https addresses are downloaded");
}

}  // namespace
}  // namespace tolmar
