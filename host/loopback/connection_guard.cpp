#include "loopback/connection_guard.hpp"

#include <libsoup/soup.h>

#include <cstdint>
#include <map>

#include "core/main_thread.hpp"

namespace tolmar {
namespace {

// Closed here, not only shut down: libsoup does not watch a connection between requests, so it
// would never notice the end, and the descriptor would stay.
void hang_up(GSocket* socket) { g_socket_close(socket, nullptr); }

void stop_timer(guint& timer) {
  if (timer != 0) g_source_remove(timer);
  timer = 0;
}

}  // namespace

struct ConnectionGuard::Impl {
  struct Connection {
    std::uint64_t order = 0;  // when it came
    bool waiting = true;      // for a request, or for the rest of one; not answering
    guint idle_timer = 0;     // between requests
  };
  // One request being read and its deadline; owned by the message.
  struct Pending {
    std::weak_ptr<bool> alive;  // the guard's
    Impl* guard = nullptr;
    SoupServerMessage* msg = nullptr;
    guint timer = 0;
    ~Pending() { stop_timer(timer); }
  };

  SoupServer* server = nullptr;
  ConnectionLimits limits;
  gulong started = 0;
  gulong finished = 0;
  gulong aborted = 0;
  std::uint64_t next_order = 0;
  std::map<GSocket*, Connection> connections;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  ~Impl() {
    for (auto& [socket, connection] : connections) stop_timer(connection.idle_timer);
  }
  guint wait_ms() const { return static_cast<guint>(limits.request_wait.count()); }
  Connection* find(SoupServerMessage* msg);
  void on_request_started(SoupServerMessage* msg);
  void on_request_done(SoupServerMessage* msg);
  void admit(GSocket* socket);
  void forget(GSocket* socket);
  static void restart_timer(Pending* pending);
};

ConnectionGuard::Impl::Connection* ConnectionGuard::Impl::find(SoupServerMessage* msg) {
  GSocket* socket = soup_server_message_get_socket(msg);
  const auto it = socket != nullptr ? connections.find(socket) : connections.end();
  return it != connections.end() ? &it->second : nullptr;
}

void ConnectionGuard::Impl::on_request_started(SoupServerMessage* msg) {
  GSocket* socket = soup_server_message_get_socket(msg);
  if (socket == nullptr) return;
  if (!connections.contains(socket)) admit(socket);
  Connection* connection = find(msg);
  if (connection == nullptr) return;  // refused
  stop_timer(connection->idle_timer);
  connection->waiting = true;
  auto* pending = new Pending{alive, this, msg, 0};
  g_object_set_data_full(G_OBJECT(msg), "tolmar-request-deadline", pending,
                         [](gpointer data) { delete static_cast<Pending*>(data); });
  restart_timer(pending);
  // The headers, then each piece of the body, must come before the deadline; once the whole
  // request is in, the answer may take as long as its reader wants.
  g_signal_connect(msg, "got-headers", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
                     restart_timer(static_cast<Pending*>(data));
                   }),
                   pending);
  g_signal_connect(msg, "got-chunk", G_CALLBACK(+[](SoupServerMessage*, GBytes*, gpointer data) {
                     restart_timer(static_cast<Pending*>(data));
                   }),
                   pending);
  g_signal_connect(msg, "got-body", G_CALLBACK(+[](SoupServerMessage* m, gpointer data) {
                     auto* p = static_cast<Pending*>(data);
                     stop_timer(p->timer);
                     if (p->alive.expired()) return;
                     if (Connection* c = p->guard->find(m)) c->waiting = false;
                   }),
                   pending);
}

void ConnectionGuard::Impl::restart_timer(Pending* pending) {
  stop_timer(pending->timer);
  if (pending->alive.expired()) return;
  pending->timer = g_timeout_add(
      pending->guard->wait_ms(),
      [](gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        p->timer = 0;
        run_guarded("closing a slow loopback request", [p] {
          GSocket* socket = soup_server_message_get_socket(p->msg);
          if (socket == nullptr) return;
          hang_up(socket);
          if (!p->alive.expired()) p->guard->forget(socket);
        });
        return G_SOURCE_REMOVE;
      },
      pending);
}

// Answered (or failed): the connection waits for its next request, a few seconds at most.
void ConnectionGuard::Impl::on_request_done(SoupServerMessage* msg) {
  GSocket* socket = soup_server_message_get_socket(msg);
  Connection* connection = find(msg);
  if (connection == nullptr) return;
  connection->waiting = true;
  stop_timer(connection->idle_timer);
  struct Idle {
    Impl* guard;
    GSocket* socket;
  };
  connection->idle_timer = g_timeout_add_full(
      G_PRIORITY_DEFAULT, wait_ms(),
      [](gpointer data) -> gboolean {
        auto* idle = static_cast<Idle*>(data);
        const auto it = idle->guard->connections.find(idle->socket);
        if (it != idle->guard->connections.end()) {
          it->second.idle_timer = 0;
          hang_up(idle->socket);
          idle->guard->forget(idle->socket);
        }
        return G_SOURCE_REMOVE;
      },
      new Idle{this, socket}, [](gpointer data) { delete static_cast<Idle*>(data); });
}

// A new connection: at the cap, the one that has waited longest for a request makes room, or,
// when every one is busy answering, the newcomer goes.
void ConnectionGuard::Impl::admit(GSocket* socket) {
  if (connections.size() >= limits.max_connections) {
    auto oldest = connections.end();
    for (auto it = connections.begin(); it != connections.end(); ++it) {
      if (it->second.waiting &&
          (oldest == connections.end() || it->second.order < oldest->second.order))
        oldest = it;
    }
    if (oldest == connections.end()) return hang_up(socket);
    hang_up(oldest->first);
    forget(oldest->first);
  }
  connections[socket] = Connection{next_order++, true, 0};
  // Counted until the socket itself goes, with its descriptor.
  struct Watch {
    std::weak_ptr<bool> alive;
    Impl* guard;
  };
  g_object_weak_ref(
      G_OBJECT(socket),
      [](gpointer data, GObject* gone) {
        const std::unique_ptr<Watch> watch(static_cast<Watch*>(data));
        if (!watch->alive.expired()) watch->guard->forget(reinterpret_cast<GSocket*>(gone));
      },
      new Watch{alive, this});
}

void ConnectionGuard::Impl::forget(GSocket* socket) {
  const auto it = connections.find(socket);
  if (it == connections.end()) return;
  stop_timer(it->second.idle_timer);
  connections.erase(it);
}

ConnectionGuard::ConnectionGuard(SoupServer* server, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->server = server;
  impl_->limits = limits;
  impl_->started =
      g_signal_connect(server, "request-started",
                       G_CALLBACK(+[](SoupServer*, SoupServerMessage* msg, gpointer data) {
                         run_guarded("a new loopback request",
                                     [&] { static_cast<Impl*>(data)->on_request_started(msg); });
                       }),
                       impl_.get());
  const auto done = G_CALLBACK(+[](SoupServer*, SoupServerMessage* msg, gpointer data) {
    run_guarded("a loopback request's end",
                [&] { static_cast<Impl*>(data)->on_request_done(msg); });
  });
  impl_->finished = g_signal_connect(server, "request-finished", done, impl_.get());
  impl_->aborted = g_signal_connect(server, "request-aborted", done, impl_.get());
}

ConnectionGuard::~ConnectionGuard() {
  for (const gulong handler : {impl_->started, impl_->finished, impl_->aborted})
    g_signal_handler_disconnect(impl_->server, handler);
}

}  // namespace tolmar
