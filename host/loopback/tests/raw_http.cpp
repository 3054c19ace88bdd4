/*
 * A small HTTP client over plain sockets, so that tests can send targets exactly as written and
 * see the reply's bytes. The blocking exchange runs on a second thread while the calling thread
 * turns the main loop, because the server under test answers on that loop; waiting on the socket
 * directly would leave both sides stuck. raw_request reads to the end and parses the reply, while
 * abandoned_request hangs up early and discards it.
 */
#include "raw_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <stdexcept>

#include "core/main_thread.hpp"

namespace tolmar::testing {
namespace {

// With `limit` 0 this reads until the server closes, so the request must ask for that with
// "Connection: close". Otherwise it stops once at least `limit` bytes are in; one recv may bring
// more than that.
std::string exchange(int port, const std::string& request, std::size_t limit = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  // Closes the socket on every way out, including the throws below. For abandoned_request this
  // close is the hang-up itself.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Applies to each recv, so a server that falls silent ends the thread with an error after 10
  // seconds instead of blocking it for good.
  timeval timeout{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("connect");
  }
  std::size_t sent = 0;
  // send may take only part of the data, so the loop carries on from what was taken.
  while (sent < request.size()) {
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send");
    sent += static_cast<std::size_t>(n);
  }
  std::string response;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0) throw std::runtime_error("recv (timeout?)");
    if (n == 0) break;
    response.append(buffer, static_cast<std::size_t>(n));
    if (limit != 0 && response.size() >= limit) break;
  }
  return response;
}

RawReply parse(const std::string& response) {
  RawReply reply;
  const auto head_end = response.find("\r\n\r\n");
  if (head_end == std::string::npos) throw std::runtime_error("no header end");
  const std::string head = response.substr(0, head_end);
  reply.body = response.substr(head_end + 4);
  std::size_t line_end = head.find("\r\n");
  const std::string status_line = head.substr(0, line_end);
  // The three characters after the first space: "HTTP/1.1 206 Partial Content" gives 206.
  reply.status = std::stoi(status_line.substr(status_line.find(' ') + 1, 3));
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    // The head was cut before its final "\r\n", so the last header line finds none. That line runs
    // to the end of the head, and npos then ends the loop.
    line_end = head.find("\r\n", start);
    const std::string line =
        head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    // Header names are case-insensitive, so they are stored in lower case and tests look them up
    // that way.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    // A repeated header keeps its last value only.
    reply.headers[name] = value;
  }
  return reply;
}

}  // namespace

RawReply raw_request(int port, const std::string& method, const std::string& target,
                     const std::string& extra, const std::string& body) {
  const std::string request = method + " " + target +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nConnection: close\r\n" + extra + "\r\n" + body;
  // The lambda takes copies, so the thread doesn't depend on this function's variables.
  auto pending =
      std::async(std::launch::async, [port, request] { return exchange(port, request); });
  // A wait of zero seconds only polls, leaving this thread free to run the server between checks.
  const bool done = pump_main_until(
      [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      15000);
  if (!done) throw std::runtime_error("no reply in time");
  // get() also rethrows here whatever exchange threw on its thread, so a failed connection
  // surfaces in the test.
  return parse(pending.get());
}

void abandoned_request(int port, const std::string& target, std::size_t keep_bytes) {
  // Without "Connection: close", it is the client that ends the connection, not the server.
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  auto pending =
      std::async(std::launch::async, [=] { return exchange(port, request, keep_bytes); });
  const bool done = pump_main_until(
      [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      15000);
  if (!done) throw std::runtime_error("no reply in time");
  pending.get();
  // Let the server notice the hang-up.
  pump_main_until([] { return false; }, 100);
}

}  // namespace tolmar::testing
