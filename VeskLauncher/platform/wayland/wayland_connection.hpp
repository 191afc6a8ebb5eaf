#pragma once
// The application's own connection to the Wayland compositor, beside Qt's (whose windows may
// be on Xwayland): the globals the compositor offers, by interface name and version, and the
// dispatch of their events from the main thread's event loop, woken by the connection's socket
// alone. Main thread only; every proxy made on it belongs to the main thread too.
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QSocketNotifier>

struct wl_display;
struct wl_registry;
struct wl_interface;
struct wl_proxy;
struct wl_callback;

namespace vesk::wayland {

// One object the compositor offers through the registry.
struct Global {
  std::uint32_t name = 0;  // the registry's number for it
  std::string interface;
  std::uint32_t version = 0;

  bool operator==(const Global&) const = default;
};

class WaylandConnection {
 public:
  // Connects to `display` (WAYLAND_DISPLAY's when empty) and learns its globals, waiting at
  // most `patience` for the compositor's answer; nothing when there is no compositor, it
  // cannot be reached or it does not answer in time.
  static std::unique_ptr<WaylandConnection> connect(std::string_view display = {},
                                                    std::chrono::milliseconds patience = std::chrono::seconds(2));
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }

  // The globals offered now with this interface name, in the order offered (several for
  // wl_seat and wl_output).
  std::vector<Global> globals(std::string_view interface) const;
  // The version of `interface` offered, the first such global's; nothing when not offered.
  std::optional<std::uint32_t> version(std::string_view interface) const;
  // Binds the first global of `interface`'s name at the highest version both sides speak, at
  // most `maxVersion` (what our generated code knows); nothing when it is not offered or only
  // older than `minVersion`. The caller owns the proxy (destroy it with its interface's
  // destroy request or wl_proxy_destroy), and casts it to the interface's type.
  wl_proxy* bind(const wl_interface& interface, std::uint32_t minVersion, std::uint32_t maxVersion) const;
  wl_proxy* bind(const Global& global, const wl_interface& interface, std::uint32_t maxVersion) const;

  // Sends the requests made so far. Requests are sent anyway whenever the event loop is about
  // to sleep; call this when the compositor must have one before something else happens (a
  // pipe handed over in a request, before reading it).
  void flush();
  // Whether the compositor has closed the connection or ended it with a protocol error; no
  // event comes after that.
  bool lost() const { return lost_; }

  // Calls `done` on the main thread once the compositor has handled every request sent before
  // this call, and so sent every event they cause (wl_display.sync). Dropped if the
  // connection is lost first.
  void sync(std::function<void()> done);

 private:
  explicit WaylandConnection(wl_display* display);
  // Waits for the compositor's answer to everything sent so far, reading and dispatching
  // events meanwhile, at most `patience`; false when it did not come.
  bool roundtrip(std::chrono::milliseconds patience);
  // Reads what the socket holds and dispatches it: the notifier's work.
  void readEvents();
  void dispatchPending();
  void markLost();

  struct PendingSync {
    WaylandConnection* owner;
    wl_callback* callback;
    std::function<void()> done;
  };
  static void syncDone(void* data, wl_callback* callback, std::uint32_t serial);

  static void registryGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t version);
  static void registryGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  std::vector<Global> globals_;
  bool lost_ = false;
  std::unique_ptr<QSocketNotifier> readable_;
  std::unique_ptr<QSocketNotifier> writable_;  // on while the socket could not take all requests
  QMetaObject::Connection aboutToBlock_;
  std::list<PendingSync> syncs_;
};

}  // namespace vesk::wayland
