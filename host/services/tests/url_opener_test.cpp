/*
 * Checks which addresses the opener hands to its launcher and in what form. Each opener gets a
 * lambda in place of the real launcher, so no program starts and the test sees the exact string
 * passed on. An address of an unaccepted form must end in an exception before the launcher runs.
 * An accepted one reaches it once, with mail and telephone addresses first stripped of fields that
 * are not on the kept side of the table.
 */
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
    // Fresh for each case, so a launch from an earlier one cannot count here; declared before the
    // opener, whose lambda holds a reference to it.
    std::vector<std::string> launched;
    UrlOpener opener([&](const std::string& uri) { launched.push_back(uri); });
    if (c.allowed) {
      EXPECT_NO_THROW(opener.open(c.target)) << c.target;
      EXPECT_EQ(launched, std::vector<std::string>{c.target});
    } else {
      // Caught by hand because the message is checked too. ADD_FAILURE does not throw, so the
      // check on launched still runs after it.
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
TEST(UrlOpener, PassesOnlyHarmlessFieldsOfMailAndTelephoneAddresses) {
  struct Case {
    std::string target;
    std::string launched;
  };
  // "%61ttach" decodes to "attach" and is dropped, so body=x becomes the first field after the
  // "?". With no field left, the "?" goes as well. "s%26t" must stay escaped: a bare "&" would
  // split the subject in two. Web addresses keep query and fragment unchanged.
  const Case cases[] = {
      {"mailto:a@b.example?subject=hi&attach=/etc/passwd", "mailto:a@b.example?subject=hi"},
      {"mailto:a@b.example?attach=/etc/passwd&subject=hi", "mailto:a@b.example?subject=hi"},
      {"mailto:a@b.example?ATTACH=~/.ssh/id_rsa", "mailto:a@b.example"},
      {"mailto:a@b.example?%61ttach=/etc/passwd&body=x", "mailto:a@b.example?body=x"},
      {"mailto:a@b.example?attachment=/etc/passwd&Attach=x", "mailto:a@b.example"},
      {"mailto:a@b.example?bcc=spy@c.example&cc=d@e.example", "mailto:a@b.example?cc=d@e.example"},
      {"mailto:a@b.example?to=c@d.example&subject=s%26t&body=a%20b&cc=e@f.example",
       "mailto:a@b.example?to=c@d.example&subject=s%26t&body=a%20b&cc=e@f.example"},
      {"mailto:a@b.example?subject=hi#attach=/etc/passwd", "mailto:a@b.example?subject=hi"},
      {"mailto:a@b.example?&&subject=hi&", "mailto:a@b.example?subject=hi"},
      {"mailto:a@b.example", "mailto:a@b.example"},
      {"tel:033123456789", "tel:033123456789"},
      {"tel:033123;ext=12;phone-context=example.org",
       "tel:033123;ext=12;phone-context=example.org"},
      {"tel:033123;attach=/etc/passwd;ext=12", "tel:033123;ext=12"},
      {"tel:033123?attach=/etc/passwd&body=x", "tel:033123"},
      {"https://example.org/a?attach=x#top", "https://example.org/a?attach=x#top"},
  };
  for (const auto& c : cases) {
    // Checked alone first, then through open(), which shows that the launcher receives the
    // filtered address and not the one given.
    EXPECT_EQ(launchable_address(c.target), c.launched) << c.target;
    std::vector<std::string> launched;
    UrlOpener opener([&](const std::string& uri) { launched.push_back(uri); });
    opener.open(c.target);
    EXPECT_EQ(launched, std::vector<std::string>{c.launched}) << c.target;
  }
}

}  // namespace tolmar
