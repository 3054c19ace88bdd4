// The app:// scheme: the front-end files, from memory, with the content-security policy.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "shell/asset_server.hpp"

namespace tolmar {

class AppScheme {
 public:
  AppScheme(AssetServer server, std::string csp) : server_(server), csp_(std::move(csp)) {}
  void register_on(WebKitWebContext* context);
  // Prints "tolmar-asset <path> <bytes>" for each file served: what a screen loads, for the
  // benchmarks and the tests.
  void log_served(bool on) { log_served_ = on; }

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void answer(WebKitURISchemeRequest* request) const;

  AssetServer server_;
  std::string csp_;
  bool log_served_ = false;
};

}  // namespace tolmar
