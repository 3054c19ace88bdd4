// Bytes from the page to the host: POST http://127.0.0.1:PORT/upload/<command, percent-encoded>
// on the loopback server, with the same `X-Ipc-Args` and `X-Ipc-Token` headers as ipc://.
// libsoup reads the body, whatever kind the page sends: WebKit's own reader of ipc:// bodies
// crashes the process on a Blob or File body. Only the page's origin with the bridge token is
// served, and a refused request is answered before its body is read.
#pragma once

#include <string>

#include "core/dispatcher.hpp"
#include "loopback/loopback_server.hpp"

namespace tolmar {

class UploadRoute {
 public:
  UploadRoute(Dispatcher& dispatcher, std::string token, LoopbackServer& server);
  ~UploadRoute();
  UploadRoute(const UploadRoute&) = delete;
  UploadRoute& operator=(const UploadRoute&) = delete;

  // "http://127.0.0.1:PORT/upload/"; append the percent-encoded command name.
  std::string base_url() const;

 private:
  void check(SoupServerMessage* msg) const;
  void receive(SoupServerMessage* msg, const char* path);

  Dispatcher& dispatcher_;
  std::string token_;
  LoopbackServer& server_;
};

}  // namespace tolmar
