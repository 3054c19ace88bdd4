// Opens web, mail and telephone addresses in the desktop's default application, and nothing else.
#pragma once

#include <functional>
#include <string>

namespace tolmar {

// True for targets the allow-list admits: mailto:, tel:, http:// and https:// addresses.
bool url_allowed(const std::string& target);

// The address as the desktop may receive it: a mail address keeps only its to, subject, body and
// cc fields (a client honouring `attach` would send the user's files), a telephone number only
// its ext, isub and phone-context parameters; web addresses pass unchanged.
std::string launchable_address(const std::string& target);

// Hands a URI to the desktop; throws with the desktop's error text.
using UriLauncher = std::function<void(const std::string& uri)>;

// The desktop's default-application launcher (GIO).
void launch_default_for_uri(const std::string& uri);

class UrlOpener {
 public:
  explicit UrlOpener(UriLauncher launcher = launch_default_for_uri);
  // Throws, naming the target, when the allow-list refuses it or the launcher fails.
  void open(const std::string& target) const;

 private:
  UriLauncher launcher_;
};

}  // namespace tolmar
