#include "services/url_opener.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

using namespace std::string_literals;

namespace tolmar {
namespace {

TEST(UrlOpener, OpensOnlyMailTelephoneAndWebAddresses) {
  struct Case {
    std::string target;
    bool allowed;
  };
  const Case cases[] = {
      {"https://prophettolmar.org/privacy", true},
      {"http://example.org", true},
      {"tel:0123456789", true},
      {"mailto:contact@prophettolmar.org", true},
      {"https://", false},
      {"https://a", false},  // the pattern wants more after the first word character
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/x", false},
      {" https://example.org", false},
      {"HTTPS://example.org", false},
      {"data:text/html,<script>", false},
      {"", false},
      // Control characters anywhere: a NUL would cut the address short for the launcher, a line
      // break would start another line for whatever receives it.
      {"https://example.org/\0file:///etc/passwd"s, false},
      {"https://example.org/a\nfile:///etc/passwd", false},
      {"https://example.org/a\rb", false},
      {"https://example.org/a\tb", false},
      {"https://example.org/a\x7f", false},
      {"\x01https://example.org", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> launched;
    UrlOpener opener([&](const std::string& uri) { launched.push_back(uri); });
    if (c.allowed) {
      EXPECT_NO_THROW(opener.open(c.target)) << c.target;
      EXPECT_EQ(launched, std::vector<std::string>{c.target});
    } else {
      try {
        opener.open(c.target);
        ADD_FAILURE() << c.target << " was opened";
      } catch (const std::runtime_error& e) {
        // The address is quoted with its control characters escaped.
        EXPECT_NE(std::string(e.what()).find(nlohmann::json(c.target).dump()), std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find('\0'), std::string::npos);
      }
      EXPECT_TRUE(launched.empty()) << c.target;
    }
  }
}

TEST(UrlOpener, PassesTheLaunchersErrorOn) {
  UrlOpener opener([](const std::string&) { throw std::runtime_error("no browser"); });
  EXPECT_THROW(opener.open("https://example.org"), std::runtime_error);
}

}  // namespace
}  // namespace tolmar
