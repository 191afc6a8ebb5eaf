/*
 * Puts the launcher's icon and menu on the session bus and keeps a tray watcher informed of them.
 * offer() fills the two exported objects, puts them on the bus and claims a name; the answer to
 * that claim and news from the watcher both lead to registerWithWatcher(), which goes ahead once
 * name, watcher and host are all there. Answers come back through the event loop, so each carries
 * the offer count it was sent under and is dropped if that has moved on. Paths that can change
 * what held() or watcherPresent() says end in settle(), which tells the observers only of a real
 * difference.
 */
#include "platform/dbus/dbus_status_notifier_item.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QCursor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QtEndian>

#include "platform/dbus/dbus_menu_export.hpp"
#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/dbus/status_notifier_types.hpp"
#include "platform/dbus/status_notifier_watch.hpp"

namespace vesk {

namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

// The icon's pictures at the sizes it was drawn at, in the bus's pixel order.
DBusIconPixmaps pixmapsOf(const QIcon& icon) {
  QList<QSize> sizes = icon.availableSizes();
  // An icon drawn at whatever size is asked, such as a scalable one, may list no sizes, so three
  // common ones are drawn.
  if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32)};
  DBusIconPixmaps pixmaps;
  for (const QSize& size : sizes) {
    // The picture can come out at another size than the one asked for, so width and height below
    // are read from the image, not from size.
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    DBusIconPixmap pixmap{image.width(), image.height(), {}};
    // Four bytes a pixel: 22 by 22 takes 1936. The loop below fills exactly this many, so the two
    // must change together.
    pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      // ARGB32 keeps a pixel as one native 32-bit word, while the bus wants the bytes in the order
      // A, R, G, B. 0x80FF0000 lies in little-endian memory as 00 00 FF 80 and is written as 80 FF
      // 00 00.
      for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
    }
    pixmaps.push_back(std::move(pixmap));
  }
  return pixmaps;
}

}  // namespace

// /StatusNotifierItem: the item's properties, and the clicks of a host that leaves the menu
// to the application.
class StatusNotifierObject final : public QDBusVirtualObject {
 public:
  // Whether the pictures changed.
  bool setIcon(const QIcon& icon) {
    if (icon.cacheKey() == iconKey_) return false;  // the same picture again
    iconKey_ = icon.cacheKey();
    DBusIconPixmaps pixmaps = pixmapsOf(icon);
    // An icon built anew has a new key even when it looks the same, so the pixels decide. The
    // counts are compared first because std::equal takes no end for the second list and would read
    // past a shorter one.
    const bool changed =
        pixmaps.size() != pixmaps_.size() ||
        !std::equal(pixmaps.begin(), pixmaps.end(), pixmaps_.begin(), [](const auto& a, const auto& b) {
          return a.width == b.width && a.height == b.height && a.argb == b.argb;
        });
    pixmaps_ = std::move(pixmaps);
    return changed;
  }
  void setMenu(QMenu& menu) { menu_ = &menu; }

  // Built afresh for each call, so a reply has the pictures of the last setIcon(). The value types
  // must match those introspect() declares: WindowId is a plain int for "i", for example. The icon
  // names stay empty, which leaves IconPixmap as the only source of the picture.
  QVariantMap properties() const {
    const DBusToolTip toolTip{QString(), {}, QStringLiteral("Vesk Launcher"), QString()};
    return {
        {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
        {QStringLiteral("Id"), QStringLiteral("VeskLauncher")},
        {QStringLiteral("Title"), QStringLiteral("Vesk Launcher")},
        {QStringLiteral("Status"), QStringLiteral("Active")},
        {QStringLiteral("WindowId"), 0},
        {QStringLiteral("IconThemePath"), QString()},
        {QStringLiteral("IconName"), QString()},
        {QStringLiteral("IconPixmap"), QVariant::fromValue(pixmaps_)},
        {QStringLiteral("OverlayIconName"), QString()},
        {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(DBusIconPixmaps())},
        {QStringLiteral("AttentionIconName"), QString()},
        {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(DBusIconPixmaps())},
        {QStringLiteral("AttentionMovieName"), QString()},
        {QStringLiteral("ToolTip"), QVariant::fromValue(toolTip)},
        {QStringLiteral("ItemIsMenu"), true},
        {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(kMenuPath))},
    };
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    const QList<QVariant> in = message.arguments();
    // Each method with the arguments it takes: the properties' interface and name (and value),
    // x and y, a delta and an orientation, a token.
    static const QHash<QString, QString> propertySignatures{
        {QStringLiteral("GetAll"), QStringLiteral("s")},
        {QStringLiteral("Get"), QStringLiteral("ss")},
        {QStringLiteral("Set"), QStringLiteral("ssv")},
    };
    static const QHash<QString, QString> itemSignatures{
        {QStringLiteral("Activate"), QStringLiteral("ii")},
        {QStringLiteral("ContextMenu"), QStringLiteral("ii")},
        {QStringLiteral("SecondaryActivate"), QStringLiteral("ii")},
        {QStringLiteral("Scroll"), QStringLiteral("is")},
        {QStringLiteral("ProvideXdgActivationToken"), QStringLiteral("s")},
    };
    const bool propertyCall = message.interface() == kProperties;
    // D-Bus lets a caller leave the interface out; such a call is looked up among the item's
    // methods only, so a Get without an interface returns false here and is left to QtDBus.
    if (!propertyCall && message.interface() != kItemInterface && !message.interface().isEmpty()) return false;
    const auto& signatures = propertyCall ? propertySignatures : itemSignatures;
    const auto expected = signatures.constFind(member);
    if (expected == signatures.cend()) return false;
    // Must come before in[0] and in[1] are read below, which rely on the arguments being there.
    if (!carries(message, *expected)) {
      connection.send(wrongArgumentsReply(message, *expected));
      return true;
    }
    if (propertyCall) {
      // Only the item's own interface has properties here; an empty name means any.
      const bool ours = in[0].toString() == kItemInterface || in[0].toString().isEmpty();
      const QVariantMap all = properties();
      // Tested before the interface, so a Set gets the read-only answer whatever interface or
      // property it names.
      if (member == QLatin1String("Set")) {
        connection.send(message.createErrorReply(QDBusError::PropertyReadOnly,
                                                 QStringLiteral("The item's properties are read-only")));
      } else if (!ours) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such interface here")));
      } else if (member == QLatin1String("GetAll")) {
        connection.send(message.createReply(QVariant(all)));
      } else if (!all.contains(in[1].toString())) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such property to read")));
      } else {
        // Get is declared to return a variant, so the value is wrapped in QDBusVariant; unwrapped,
        // it would go out under its own type, such as "s".
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(all.value(in[1].toString())))));
      }
      return true;
    }
    // The menu opens from the event loop, after the reply below has gone out, so the caller does
    // not wait for it. With the menu as context, the queued call is dropped if the menu is
    // destroyed first. The other item methods are just acknowledged.
    if (member == QLatin1String("Activate") || member == QLatin1String("ContextMenu")) {
      // The host shows no menu of its own: the menu opens at the pointer, as a click on an
      // icon in the X11 tray opens it.
      if (menu_)
        QMetaObject::invokeMethod(
            menu_, [menu = menu_] { menu->popup(QCursor::pos()); }, Qt::QueuedConnection);
    }
    connection.send(message.createReply());
    return true;
  }

  QString introspect(const QString&) const override {
    return QStringLiteral(R"xml(<interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconThemePath" type="s" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewAttentionIcon"/>
  <signal name="NewOverlayIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
</interface>
)xml");
  }

 private:
  qint64 iconKey_ = 0;
  DBusIconPixmaps pixmaps_;
  // Not owned; becomes null when the menu is destroyed, and clicks then open nothing.
  QPointer<QMenu> menu_;
};

// The process id keeps the names of several running launchers apart: process 4711 gets
// org.kde.StatusNotifierItem-4711-vesk. The types are registered here because QtDBus can send the
// icon structures only once it knows them.
DBusStatusNotifierItem::DBusStatusNotifierItem(QDBusConnection bus)
    : bus_(std::move(bus)),
      serviceName_(QStringLiteral("org.kde.StatusNotifierItem-%1-vesk").arg(QCoreApplication::applicationPid())),
      item_(std::make_unique<StatusNotifierObject>()),
      menu_(std::make_unique<DBusMenuExport>(bus_, kMenuPath)) {
  registerStatusNotifierTypes();
}

// From the first offer on: a start that shows no icon asks nothing of the bus.
void DBusStatusNotifierItem::followWatcher() {
  if (watch_ || !bus_.isConnected()) return;
  watch_ = std::make_unique<StatusNotifierWatch>(bus_);
  watchChange_ = watch_->onChange([this] {
    registerWithWatcher();
    settle();
  });
}

// Takes both objects off the bus while item_ and menu_ still exist, as the bus holds bare pointers
// to them.
DBusStatusNotifierItem::~DBusStatusNotifierItem() { withdraw(); }

std::optional<bool> DBusStatusNotifierItem::watcherPresent() const {
  if (!watch_) return std::nullopt;
  return watch_->watcherPresent();
}

// Compares unique names, so a restarted watcher ends the hold by itself: registeredWith_ ":1.20"
// no longer matches the owner ":1.55" until the item is registered again. The test for an empty
// owner keeps two empty names from counting as a match.
bool DBusStatusNotifierItem::held() const {
  return offered_ && watch_ && !watch_->owner().isEmpty() && registeredWith_ == watch_->owner() &&
         watch_->hostRegistered() == true;
}

void DBusStatusNotifierItem::offer(const QIcon& icon, QMenu& menu) {
  const bool newIcon = item_->setIcon(icon);
  item_->setMenu(menu);
  menu_->setMenu(menu);
  if (offered_) {
    // The signal carries no picture; it prompts hosts to read IconPixmap again, which setIcon()
    // has already replaced.
    if (newIcon) bus_.send(QDBusMessage::createSignal(kItemPath, kItemInterface, QStringLiteral("NewIcon")));
    return;
  }
  // offered_ stays false without a bus, so a later offer() starts from the beginning.
  if (!bus_.isConnected()) return;
  followWatcher();
  offered_ = true;
  // Raised by offer and withdrawal alike: a claim sent under 1 finds 2 after a withdrawal and 3
  // after the next offer, and is ignored both times.
  ++offerCount_;
  // Both objects are in place before the name is claimed, so whoever learns the name finds them
  // there.
  bus_.registerVirtualObject(kItemPath, item_.get());
  bus_.registerVirtualObject(kMenuPath, menu_.get());
  claimName();
  settle();
}

void DBusStatusNotifierItem::withdraw() {
  if (!offered_) return;
  offered_ = false;
  ++offerCount_;
  bus_.unregisterObject(kItemPath);
  bus_.unregisterObject(kMenuPath);
  // The watchers forget the item when its name goes.
  if (named_) {
    QDBusMessage release = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("ReleaseName"));
    release << serviceName_;
    bus_.send(release);
  }
  named_ = false;
  registeredWith_.clear();
  // Forgotten so that the next offer may ask the same watcher again.
  triedWith_.clear();
  settle();
}

void DBusStatusNotifierItem::claimName() {
  QDBusMessage request = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("RequestName"));
  request << serviceName_ << 4u;  // DBUS_NAME_FLAG_DO_NOT_QUEUE
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, offer = offerCount_](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            if (offer != offerCount_) return;
            const QDBusMessage reply = done->reply();
            // An error or an answer of another shape counts as 0, which leaves the item unnamed
            // and so unregistered.
            const uint answer = reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("u")
                                    ? reply.arguments().constFirst().toUInt()
                                    : 0;
            // 1: the name is ours now; 4: it was ours already.
            named_ = answer == 1 || answer == 4;
            // The watcher may have reported its host before the name was granted; that attempt
            // stopped at named_, so it is made again here.
            registerWithWatcher();
          });
}

void DBusStatusNotifierItem::registerWithWatcher() {
  if (!offered_ || !named_ || !watch_ || registering_) return;
  // Once the watcher says a host is there: a host that is starting misses an item registered
  // meanwhile (waybar reads the watcher's list, then listens for the items that follow, and
  // an item in between is never shown). Once for each watcher: one that refused the item is
  // not asked again.
  const QString owner = watch_->owner();
  if (owner.isEmpty() || owner == triedWith_ || watch_->hostRegistered() != true) return;
  registering_ = true;
  // Noted before the answer is known, so a refusal is not followed by another try with the same
  // owner.
  triedWith_ = owner;
  // Addressed to the unique name, so a watcher that takes over meanwhile does not receive a call
  // meant for its predecessor.
  QDBusMessage call = QDBusMessage::createMethodCall(owner, StatusNotifierWatch::kPath, StatusNotifierWatch::kService,
                                                     QStringLiteral("RegisterStatusNotifierItem"));
  call << serviceName_;
  call.setAutoStartService(false);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, offer = offerCount_, owner](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            // Cleared even for an outdated answer; otherwise no later registration could start.
            registering_ = false;
            if (offer == offerCount_ && done->reply().type() == QDBusMessage::ReplyMessage) registeredWith_ = owner;
            // A watcher that came meanwhile, or an offer made since, is registered with now.
            registerWithWatcher();
            settle();
          });
}

void DBusStatusNotifierItem::settle() {
  const bool held = this->held();
  const std::optional<bool> present = watcherPresent();
  if (held == toldHeld_ && present == toldPresent_) return;
  // Stored before notifying, so an observer that leads back into settle() is compared with the new
  // state and not told the same thing twice.
  toldHeld_ = held;
  toldPresent_ = present;
  observers_.notify();
}

}  // namespace vesk
