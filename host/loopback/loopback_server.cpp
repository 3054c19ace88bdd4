#include "loopback/loopback_server.hpp"

#include <fcntl.h>
#include <libsoup/soup.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "core/main_thread.hpp"
#include "core/owned.hpp"
#include "core/same_secret.hpp"
#include "core/unique_fd.hpp"
#include "loopback/byte_range.hpp"
#include "loopback/download_file_lookup.hpp"
#include "loopback/media_types.hpp"

namespace tolmar {
namespace {

// Upper bound of one read and its buffer: with full reads, a 600 KiB body goes out as 256, 256 and
// 88 KiB.
constexpr std::size_t kChunkBytes = 256 * 1024;

// Closes the listening socket and every connection before the last reference goes.
void disconnect_and_release(SoupServer* server) {
  soup_server_disconnect(server);
  const GObjectPtr<SoupServer> owned(server);
}
using ServerPtr = Owned<SoupServer, disconnect_and_release>;

// One response body being written, a chunk at a time, so a long recording never sits in memory.
struct FileStream {
  FileStream(int owned_fd, std::uint64_t from, std::uint64_t count)
      : fd(owned_fd), offset(from), remaining(count) {}
  UniqueFd fd;
  // Next position to read in the file. It advances by the count actually read, as `remaining`
  // shrinks by it, so a short read skips nothing.
  std::uint64_t offset;
  std::uint64_t remaining;
};

// Returns 32 lowercase hex digits made from 16 random bytes, or an empty string when getrandom()
// fails, which start() treats as an error. A call may deliver fewer bytes than asked, so the loop
// goes on from `got`.
std::string random_token() {
  std::array<unsigned char, 16> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token.push_back(digits[b >> 4]);
    token.push_back(digits[b & 0x0f]);
  }
  return token;
}

// Queues at most one piece per call. serve() makes the first call and on_wrote_chunk() the later
// ones, so a piece is read only after an earlier one has been written, and a slow client does not
// make the file pile up in memory. A call that finds nothing remaining completes the body.
void append_next_chunk(SoupServerMessage* msg, FileStream* stream) {
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  if (stream->remaining == 0) {
    soup_message_body_complete(body);
    return;
  }
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, stream->remaining));
  Owned<char, g_free> buffer(static_cast<char*>(g_malloc(want)));
  ssize_t n;
  do {
    // pread() takes the position explicitly and leaves the descriptor's own offset alone, so
    // `offset` is the sole record of progress.
    n = ::pread(stream->fd.get(), buffer.get(), want, static_cast<off_t>(stream->offset));
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // The file shrank or failed under us: the promised length can no longer be met, so end the
    // connection rather than let the player wait for bytes that will not come.
    if (GSocket* socket = soup_server_message_get_socket(msg)) {
      g_socket_shutdown(socket, TRUE, TRUE, nullptr);
    }
    stream->remaining = 0;
    soup_message_body_complete(body);
    return;
  }
  stream->offset += static_cast<std::uint64_t>(n);
  stream->remaining -= static_cast<std::uint64_t>(n);
  // The body takes the buffer over.
  soup_message_body_append_take(body, reinterpret_cast<guchar*>(buffer.release()),
                                static_cast<gsize>(n));
}

// The port of the server's one listening address, or -1.
int listening_port(SoupServer* server) {
  // The caller owns both the list and its URIs, so the port is read first, then each URI is
  // released in the loop, and the list cells go last.
  GSList* uris = soup_server_get_uris(server);
  const int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : -1;
  for (GSList* item = uris; item != nullptr; item = item->next)
    const Owned<GUri, g_uri_unref> uri(static_cast<GUri*>(item->data));
  const Owned<GSList, g_slist_free> list(uris);
  return port;
}

void on_wrote_chunk(SoupServerMessage* msg, gpointer data) {
  append_next_chunk(msg, static_cast<FileStream*>(data));
}

void refuse(SoupServerMessage* msg, guint status) {
  soup_server_message_set_status(msg, status, nullptr);
  soup_server_message_set_response(msg, "text/plain", SOUP_MEMORY_STATIC, nullptr, 0);
}

}  // namespace

struct LoopbackServer::Impl {
  // Both libsoup handlers of a prefix hold a pointer to this object, so it lives on the heap,
  // where its address survives the move into the map.
  struct Route {
    // Runs once the headers are in, before the body is read; `handler` runs after the body.
    RouteHandler early;
    RouteHandler handler;
  };
  std::filesystem::path downloads;
  std::string token;
  ServerPtr server;
  std::string origin;
  std::string base_url;
  std::map<std::string, std::unique_ptr<Route>> routes;
  std::unique_ptr<ConnectionGuard> guard;  // after the server: goes first

  void serve(SoupServerMessage* msg, const char* path);
};

// Answers one file request. A wrong token gets the same 404 as a missing file, so the reply does
// not tell them apart; a 403 can appear only after the token has matched.
void LoopbackServer::Impl::serve(SoupServerMessage* msg, const char* path) {
  const char* method = soup_server_message_get_method(msg);
  const bool head = std::strcmp(method, SOUP_METHOD_HEAD) == 0;
  if (!head && std::strcmp(method, SOUP_METHOD_GET) != 0) {
    soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Allow",
                                 "GET, HEAD");
    refuse(msg, SOUP_STATUS_METHOD_NOT_ALLOWED);
    return;
  }

  // "/TOKEN/relative/path"
  std::string_view rest(path ? path : "");
  if (rest.empty() || rest.front() != '/') return refuse(msg, SOUP_STATUS_NOT_FOUND);
  rest.remove_prefix(1);
  // For "/abc/music/a.mp3", `rest` is now "abc/music/a.mp3": "abc" is compared with the token and
  // "music/a.mp3" goes to the lookup.
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos || !same_secret(rest.substr(0, slash), token)) {
    return refuse(msg, SOUP_STATUS_NOT_FOUND);
  }
  const FileLookup found = find_download_file(downloads, rest.substr(slash + 1));
  if (found.status == LookupStatus::not_found) return refuse(msg, SOUP_STATUS_NOT_FOUND);
  if (found.status == LookupStatus::forbidden) return refuse(msg, SOUP_STATUS_FORBIDDEN);

  // The lookup worked on a path, and the file may have changed since. O_NOFOLLOW refuses a link
  // put in its last component, and fstat() takes type and size from the opened file itself, the
  // one the chunks are read from.
  UniqueFd fd(::open(found.file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return refuse(msg, SOUP_STATUS_NOT_FOUND);
  if (!S_ISREG(info.st_mode)) return refuse(msg, SOUP_STATUS_FORBIDDEN);
  const auto size = static_cast<std::uint64_t>(info.st_size);

  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  soup_message_headers_replace(headers, "Accept-Ranges", "bytes");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");

  const char* range_header =
      soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Range");
  const RangeRequest asked = parse_range(
      range_header ? std::optional<std::string_view>(range_header) : std::nullopt, size);
  if (asked.kind == RangeKind::unsatisfiable) {
    const std::string content_range = "bytes */" + std::to_string(size);
    soup_message_headers_replace(headers, "Content-Range", content_range.c_str());
    return refuse(msg, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE);
  }

  // For an empty file 0-0 is only a filler: `length` stays 0, and the body is completed without a
  // read.
  ByteRange range{0, size == 0 ? 0 : size - 1};
  std::uint64_t length = size;
  guint status = SOUP_STATUS_OK;
  if (asked.kind == RangeKind::partial) {
    range = asked.range;
    // Both ends are included: 0-499 gives 500 bytes.
    length = range.length();
    status = SOUP_STATUS_PARTIAL_CONTENT;
    soup_message_headers_set_content_range(headers, static_cast<goffset>(range.first),
                                           static_cast<goffset>(range.last),
                                           static_cast<goffset>(size));
  }
  soup_message_headers_set_content_type(headers, std::string(media_type_for(found.file)).c_str(),
                                        nullptr);
  // The length is declared before any of the body is sent, so append_next_chunk() must deliver
  // exactly this many bytes or cut the connection.
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CONTENT_LENGTH);
  soup_message_headers_set_content_length(headers, static_cast<goffset>(length));
  soup_server_message_set_status(msg, status, nullptr);

  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  // Written chunks are dropped; this also keeps libsoup's own whole-body range handling away.
  soup_message_body_set_accumulate(body, FALSE);
  // HEAD gets the same headers as GET but no body; `fd` closes itself on this return.
  if (head || length == 0) {
    soup_message_body_complete(body);
    return;
  }

  // release() hands the descriptor to the stream; otherwise `fd` would close it at the end of
  // serve(), while later chunks still need it.
  auto owned = std::make_unique<FileStream>(fd.release(), range.first, length);
  FileStream* stream = owned.get();
  // Ownership passes to the message: freed with it, however the exchange ends.
  g_object_set_data_full(G_OBJECT(msg), "tolmar-file-stream", owned.release(),
                         [](gpointer data) { delete static_cast<FileStream*>(data); });
  g_signal_connect(msg, "wrote-chunk", G_CALLBACK(on_wrote_chunk), stream);
  append_next_chunk(msg, stream);
}

LoopbackServer::LoopbackServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::base_url() const { return impl_->base_url; }

std::string LoopbackServer::origin() const { return impl_->origin; }

namespace {

// A handler that throws answers 500 instead of ending the process.
void run_route(SoupServerMessage* msg, const char* path,
               const LoopbackServer::RouteHandler& handler) {
  if (!run_guarded("a loopback request", [&] { handler(msg, path); }))
    refuse(msg, SOUP_STATUS_INTERNAL_SERVER_ERROR);
}

}  // namespace

// An existing route of this prefix is removed first, so its handlers do not stay registered beside
// the new ones.
void LoopbackServer::add_route(const std::string& prefix, RouteHandler early,
                               RouteHandler handler) {
  remove_route(prefix);
  auto route = std::make_unique<Impl::Route>(Impl::Route{std::move(early), std::move(handler)});
  soup_server_add_early_handler(
      impl_->server.get(), prefix.c_str(),
      [](SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
        run_route(msg, path, static_cast<Impl::Route*>(data)->early);
      },
      route.get(), nullptr);
  soup_server_add_handler(
      impl_->server.get(), prefix.c_str(),
      [](SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
        run_route(msg, path, static_cast<Impl::Route*>(data)->handler);
      },
      route.get(), nullptr);
  impl_->routes[prefix] = std::move(route);
}

void LoopbackServer::remove_route(const std::string& prefix) {
  if (impl_->routes.erase(prefix) == 0) return;
  soup_server_remove_handler(impl_->server.get(), prefix.c_str());
}

std::unique_ptr<LoopbackServer> LoopbackServer::start(std::filesystem::path downloads,
                                                      std::string& error, ConnectionLimits limits) {
  auto impl = std::make_unique<Impl>();
  impl->downloads = std::move(downloads);
  impl->token = random_token();
  if (impl->token.empty()) {
    error = std::string("no random token: ") + std::strerror(errno);
    return nullptr;
  }
  impl->server = ServerPtr(soup_server_new(nullptr, nullptr));
  impl->guard = std::make_unique<ConnectionGuard>(impl->server.get(), limits);
  // The null path makes this the default handler. The raw pointer stays valid after start()
  // returns, because handing the unique_ptr to the LoopbackServer does not move the Impl itself.
  soup_server_add_handler(
      impl->server.get(), nullptr,
      [](SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
        run_route(msg, path, [self](SoupServerMessage* m, const char* p) {
          static_cast<Impl*>(self)->serve(m, p);
        });
      },
      impl.get(), nullptr);

  ErrorSlot listen_error;
  // Port 0 lets the system pick a free port, which is why it has to be read back before the
  // addresses can be built.
  if (!soup_server_listen_local(impl->server.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY,
                                listen_error.out())) {
    error = listen_error ? listen_error.message() : "cannot listen";
    return nullptr;
  }
  const int port = listening_port(impl->server.get());
  if (port <= 0) {
    error = "listening port unknown";
    return nullptr;
  }
  impl->origin = "http://127.0.0.1:" + std::to_string(port);
  // Ends in a slash, so an encoded relative path can be appended directly.
  impl->base_url = impl->origin + "/" + impl->token + "/";
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::move(impl)));
}

}  // namespace tolmar
