/*
 * Tracks whether the desktop shows a tray, from two independent sources: the owner of an X
 * selection and a property read over the session bus. Each source keeps its last finding in its
 * own field, and present() combines the two. X events reach followSystemTray() through the native
 * event filter, and bus signals lead to askStatusNotifierHost(). Changes on both sides end in
 * settle(), which notifies observers only when the combined answer differs from told_. The bus is
 * asked without blocking, so the answer can stay open until its first reply.
 */
#include "platform/x11/x11_tray_host.hpp"

#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

// The same string serves as service name and as interface name, both for the signals and for the
// property read.
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// xcb allocates its replies with malloc, so they are released with free, not delete.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace

X11TrayHost::X11TrayHost() : x_(x11::qtConnection()) {
  if (x_) {
    const auto atoms = x11::internAtoms(x_->connection, {"_NET_SYSTEM_TRAY_S0", "MANAGER"});
    selection_ = atoms[0];
    manager_ = atoms[1];
    // A tray that starts announces itself to the root's structure-notify listeners; adding
    // the mask keeps whatever Qt selected on the root.
    Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x_->connection, xcb_get_window_attributes(x_->connection, x_->root), nullptr),
        &std::free);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
      std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(x_->connection, x_->root, XCB_CW_EVENT_MASK, &mask);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    followSystemTray();
  }
  auto bus = QDBusConnection::sessionBus();
  // Without a bus no reply will come, so the answer is settled as "no host" here instead of
  // staying open.
  if (!bus.isConnected()) statusNotifierHost_ = false;
  if (bus.isConnected()) {
    watcher_ = new QDBusServiceWatcher(
        kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { askStatusNotifierHost(); });
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
      statusNotifierHost_ = false;
      settle();
    });
    // The signals only prompt a new read of the property; the slot takes nothing from them.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
      bus.connect(kWatcherService, kWatcherPath, kWatcherService, QString::fromLatin1(signal), this,
                  SLOT(onHostRegistrationChanged()));
    }
    // Asked after the signals are connected, so that a host registering after the reply is not
    // missed.
    askStatusNotifierHost();
  }
  // The starting point for settle(). With an X tray found this is true, and a later "no host" from
  // the bus changes nothing for observers; with none found and the bus still to answer it is
  // empty, and that same reply notifies them.
  told_ = present();
}

X11TrayHost::~X11TrayHost() {
  // The application object may be gone before this one, hence the second test.
  if (x_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<bool> X11TrayHost::present() const {
  if (systemTray_ != 0 || statusNotifierHost_ == true) return true;
  // Tests for a missing answer, not for a false one: false is returned only once the bus side is
  // known.
  if (!statusNotifierHost_) return std::nullopt;
  return false;
}

Subscription X11TrayHost::onChange(std::function<void()> observer) { return observers_.add(std::move(observer)); }

void X11TrayHost::onHostRegistrationChanged() { askStatusNotifierHost(); }

void X11TrayHost::followSystemTray() {
  // The owner is watched before it is read again: a tray that ends between the two is seen
  // either as gone at the second read or by its DestroyNotify.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x_->connection, xcb_get_selection_owner(x_->connection, selection_), nullptr),
        &std::free);
    const xcb_window_t window = owner ? owner->owner : 0;
    // No owner, or one already being watched, ends the loop. A new owner takes two passes: the
    // first selects its events and stores it, the second reads the same window and stops here.
    if (window == 0 || window == systemTray_) {
      systemTray_ = window;
      break;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The checked form waits for the server's verdict, so a window that has already ended is
    // noticed here and not later as a stray error event.
    if (auto* error = xcb_request_check(
            x_->connection, xcb_change_window_attributes_checked(x_->connection, window, XCB_CW_EVENT_MASK, &mask))) {
      std::free(error);  // the window ended already: read the owner again
      systemTray_ = 0;
      continue;
    }
    systemTray_ = window;
  }
  xcb_flush(x_->connection);
  settle();
}

void X11TrayHost::askStatusNotifierHost() {
  auto call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    QDBusPendingReply<QDBusVariant> reply = *done;
    // A failed call, as when no watcher runs, counts as no host, which also ends the open state.
    statusNotifierHost_ = !reply.isError() && valueIn<bool>(reply.value().variant()).value_or(false);
    done->deleteLater();
    settle();
  });
}

void X11TrayHost::settle() {
  if (present() == told_) return;
  // Stored before notifying, so an observer that leads back into settle() does not set off the
  // same notice again.
  told_ = present();
  observers_.notify();
}

bool X11TrayHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  // The top bit marks events sent by a client with SendEvent, as MANAGER messages are; it must be
  // masked off or they would match no case.
  switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
      auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
      // The second data word of a MANAGER message names the selection taken; other selections'
      // managers are ignored.
      if (client->window == x_->root && client->type == manager_ && client->format == 32 &&
          client->data.data32[1] == selection_)
        followSystemTray();
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
      if (systemTray_ != 0 && destroyed->window == systemTray_) {
        // Cleared first, so that a new owner whose window reuses the same id is watched afresh and
        // not taken for the known one.
        systemTray_ = 0;
        followSystemTray();  // another tray may have taken the selection already
      }
      break;
    }
    default: break;
  }
  return false;  // Qt follows the tray too
}

}  // namespace vesk
