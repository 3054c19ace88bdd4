#include "services/url_opener.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(UrlOpener, OpensOnlyMailTelephoneAndWebAddresses) {
  struct Case {
    const char* target;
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
        EXPECT_NE(std::string(e.what()).find(c.target), std::string::npos) << e.what();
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
