// A deliberately plain HTTP/1.1 client for the loopback server tests: it sends the request target
// exactly as given (no dot-segment clean-up, no re-encoding), which real clients would hide.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace tolmar::testing {

struct RawReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  std::string header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// Sends one request to 127.0.0.1:port on a worker thread while this thread runs the default
// GLib main context (where the server lives). `extra` holds whole header lines with CRLF; `body`
// follows the headers as it is.
RawReply raw_request(int port, const std::string& method, const std::string& target,
                     const std::string& extra = {}, const std::string& body = {});

// Sends a GET, reads the first bytes of the answer and hangs up, as a player does on a seek.
void abandoned_request(int port, const std::string& target, std::size_t keep_bytes);

}  // namespace tolmar::testing
