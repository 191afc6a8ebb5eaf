/*
 * Opens a Wayland connection and drives it from Qt's event loop. connect() asks for the registry
 * and blocks in roundtrip() until the globals have arrived; after that the read notifier runs
 * readEvents(), which queues events, dispatches them and flushes. Requests wait in libwayland's
 * buffer until flush() sends them, with the write notifier on while the socket is full. Outside
 * roundtrip(), a failure to read, dispatch or send ends in markLost(), after which flush(), sync()
 * and readEvents() return at once.
 */
#include "platform/wayland/wayland_connection.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QAbstractEventDispatcher>

#include <wayland-client.h>

#include "foundation/standard_error.hpp"

namespace vesk::wayland {

std::unique_ptr<WaylandConnection> WaylandConnection::connect(std::string_view display,
                                                              std::chrono::milliseconds patience) {
  std::string name(display);
  // Without a name libwayland falls back on "wayland-0": an X11 session has no compositor.
  if (name.empty()) {
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    if (!socket || !*socket) return nullptr;
    name = socket;
  }
  wl_display* connected = wl_display_connect(name.c_str());
  if (!connected) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(connected));
  // The constructor has merely asked for the registry; this wait lets registryGlobal() fill
  // globals_ before the caller looks anything up. On failure the unique_ptr closes the connection.
  if (!connection->roundtrip(patience)) return nullptr;
  return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  static const wl_registry_listener listener = {
      .global = &WaylandConnection::registryGlobal,
      .global_remove = &WaylandConnection::registryGlobalRemove,
  };
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);

  const int fd = wl_display_get_fd(display_);
  readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
  writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  // A socket with room is writable nearly all the time, so leaving this on would wake the loop
  // without end.
  writable_->setEnabled(false);
  QObject::connect(writable_.get(), &QSocketNotifier::activated, [this] { flush(); });
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { flush(); });
  }
}

WaylandConnection::~WaylandConnection() {
  // The hook and the notifiers go first, since they call into this object and watch the display's
  // socket. The proxies follow, and the display they belong to is closed last.
  QObject::disconnect(aboutToBlock_);
  readable_.reset();
  writable_.reset();
  for (PendingSync& pending : syncs_) wl_callback_destroy(pending.callback);
  syncs_.clear();
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

std::vector<Global> WaylandConnection::globals(std::string_view interface) const {
  std::vector<Global> out;
  for (const Global& global : globals_) {
    if (global.interface == interface) out.push_back(global);
  }
  return out;
}

std::optional<std::uint32_t> WaylandConnection::version(std::string_view interface) const {
  for (const Global& global : globals_) {
    if (global.interface == interface) return global.version;
  }
  return std::nullopt;
}

wl_proxy* WaylandConnection::bind(const wl_interface& interface, std::uint32_t minVersion,
                                  std::uint32_t maxVersion) const {
  for (const Global& global : globals_) {
    if (global.interface != interface.name) continue;
    // The first global of this name decides: a later one is not tried when it is too old.
    if (global.version < minVersion) return nullptr;
    return bind(global, interface, maxVersion);
  }
  return nullptr;
}

wl_proxy* WaylandConnection::bind(const Global& global, const wl_interface& interface, std::uint32_t maxVersion) const {
  // Offered 4 with maxVersion 3 binds 3; offered 2 binds 2. Binding above the offered version
  // would be a protocol error.
  const std::uint32_t version = std::min(global.version, maxVersion);
  return static_cast<wl_proxy*>(wl_registry_bind(registry_, global.name, &interface, version));
}

void WaylandConnection::flush() {
  if (lost_) return;
  if (wl_display_flush(display_) >= 0) {
    writable_->setEnabled(false);
  } else if (errno == EAGAIN) {
    writable_->setEnabled(true);  // the socket is full: the rest goes when it can take more
  } else {
    markLost();
  }
}

void WaylandConnection::sync(std::function<void()> done) {
  if (lost_) return;
  static const wl_callback_listener listener = {.done = &WaylandConnection::syncDone};
  // libwayland keeps the entry's address as listener data, so syncs_ is a list: adding or removing
  // other entries does not move this one.
  PendingSync& pending = syncs_.emplace_back(PendingSync{this, wl_display_sync(display_), std::move(done)});
  wl_callback_add_listener(pending.callback, &listener, &pending);
}

void WaylandConnection::syncDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* pending = static_cast<PendingSync*>(data);
  WaylandConnection* owner = pending->owner;
  // Taken out before the entry is erased, which would destroy it, and called last, so that it may
  // call sync() again.
  auto done = std::move(pending->done);
  wl_callback_destroy(callback);
  owner->syncs_.remove_if([pending](const PendingSync& one) { return &one == pending; });
  if (done) done();
}

bool WaylandConnection::roundtrip(std::chrono::milliseconds patience) {
  bool answered = false;
  static const wl_callback_listener listener = {
      .done = [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; },
  };
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &listener, &answered);
  // Fixed once, so that unrelated events arriving meanwhile do not prolong the wait.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool ok = true;
  while (ok && !answered) {
    // Fails while events are still queued; those are dispatched first, and one of them may be the
    // awaited answer.
    if (wl_display_prepare_read(display_) != 0) {
      ok = wl_display_dispatch_pending(display_) >= 0;
      continue;
    }
    pollfd socket{wl_display_get_fd(display_), POLLIN, 0};
    if (wl_display_flush(display_) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(display_);
        ok = false;
        break;
      }
      // Part of the requests, perhaps the sync itself, is still unsent, so the wait must also end
      // when the socket has room.
      socket.events |= POLLOUT;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // With a patience of 2000 ms and 1500 ms gone, poll waits at most 500 ms; with none left it is
    // skipped and 0 counts as a timeout.
    const int ready = left.count() > 0 ? ::poll(&socket, 1, static_cast<int>(left.count())) : 0;
    if (ready <= 0 || !(socket.revents & (POLLIN | POLLHUP | POLLERR))) {
      // A prepared read must be either carried out or cancelled before the loop prepares another.
      wl_display_cancel_read(display_);
      if (ready < 0 && errno == EINTR) continue;
      if (ready > 0) continue;  // only writable: send the rest
      ok = false;               // no answer in time
      break;
    }
    ok = wl_display_read_events(display_) >= 0 && wl_display_dispatch_pending(display_) >= 0;
  }
  // The listener writes into `answered` on this stack frame, so the callback must not outlive the
  // call, even when the answer is late.
  wl_callback_destroy(callback);
  // A mere timeout leaves the display's error at 0 and does not mark the connection lost.
  if (!ok && wl_display_get_error(display_) != 0) markLost();
  return ok;
}

void WaylandConnection::readEvents() {
  if (lost_) return;
  // Events already queued (by a read elsewhere) are dispatched before the socket is read.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) {
      markLost();
      return;
    }
  }
  // This moves events from the socket into the queue; their handlers run in dispatchPending().
  if (wl_display_read_events(display_) < 0) {
    markLost();
    return;
  }
  dispatchPending();
}

void WaylandConnection::dispatchPending() {
  if (wl_display_dispatch_pending(display_) < 0) {
    markLost();
    return;
  }
  flush();  // what the handlers asked for goes at once
}

void WaylandConnection::markLost() {
  if (lost_) return;
  // Set before the report, and checked on entry, so the loss is printed once. With no error
  // recorded by libwayland the message uses EPIPE's text.
  lost_ = true;
  if (readable_) readable_->setEnabled(false);
  if (writable_) writable_->setEnabled(false);
  const int error = wl_display_get_error(display_);
  printErrorLine(std::string("Vesk Launcher: the connection to the Wayland compositor was lost (") +
                 std::strerror(error ? error : EPIPE) + ")");
}

void WaylandConnection::registryGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                                       std::uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  // The interface name is copied into the Global, because the event's string lasts no longer than
  // this handler.
  self->globals_.push_back(Global{name, interface, version});
}

void WaylandConnection::registryGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* self = static_cast<WaylandConnection*>(data);
  // The event carries just the registry's number, which tells apart several globals of one
  // interface.
  std::erase_if(self->globals_, [name](const Global& global) { return global.name == name; });
}

}  // namespace vesk::wayland
