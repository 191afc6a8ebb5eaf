#include "platform/dbus/atspi_secure_fields.hpp"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDebug>
#include <QVariantMap>

namespace vesk {

namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kFocusEvent = QStringLiteral("object:state-changed:focused");

const QString kDBusService = QStringLiteral("org.freedesktop.DBus");
const QString kDBusPath = QStringLiteral("/org/freedesktop/DBus");

// Calls `then` with the finished reply on the main thread, unless `owner` is gone by then.
template <class Then>
void whenAnswered(QObject* owner, const QDBusPendingCall& call, Then then) {
  auto* watcher = new QDBusPendingCallWatcher(call, owner);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [then](QDBusPendingCallWatcher* done) {
    then(QDBusMessage(done->reply()));
    done->deleteLater();
  });
}

// Takes the switches that `properties` names; the others stay as they were.
void takeSwitches(const QVariantMap& properties, bool& isEnabled, bool& screenReader) {
  if (auto found = properties.find(QStringLiteral("IsEnabled")); found != properties.end()) isEnabled = found->toBool();
  if (auto found = properties.find(QStringLiteral("ScreenReaderEnabled")); found != properties.end())
    screenReader = found->toBool();
}

}  // namespace

AtSpiSecureFields::AtSpiSecureFields(QObject* parent) : QObject(parent) {}

AtSpiSecureFields::~AtSpiSecureFields() { stop(); }

void AtSpiSecureFields::start(std::function<void()> changed) {
  const bool started = static_cast<bool>(changed_);
  changed_ = std::move(changed);
  if (started) return;
  const std::uint64_t generation = ++generation_;
  QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.isConnected()) return;
  auto call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("GetAddress"));
  whenAnswered(this, session.asyncCall(call), [this, generation](const QDBusMessage& reply) {
    if (generation != generation_ || !changed_) return;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      qWarning().noquote() << "Vesk Launcher: the accessibility bus did not answer (" + reply.errorMessage() +
                                  "); snippets cannot tell password fields inside windows";
      return;
    }
    connectTo(reply.arguments().front().toString());
  });
}

void AtSpiSecureFields::connectTo(const QString& address) {
  const QString name = QStringLiteral("vesk-accessibility-%1").arg(generation_);
  QDBusConnection bus = QDBusConnection::connectToBus(address, name);
  if (!bus.isConnected()) {
    qWarning().noquote() << "Vesk Launcher: could not connect to the accessibility bus at" << address;
    QDBusConnection::disconnectFromBus(name);
    return;
  }
  bus_ = bus;
  bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
              {QStringLiteral("focused")}, QString(), this, SLOT(onStateChanged(QDBusMessage)));
  // Applications send only the events someone has asked the registry for.
  auto registration = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
      QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
  registration << kFocusEvent;
  bus.call(registration, QDBus::NoBlock);
  focusedOwner_ = new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this);
  QObject::connect(focusedOwner_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& service) {
    if (focused_ && focused_->sender == service) {
      focused_.reset();
      settle(Focus::plain);
    }
  });
}

void AtSpiSecureFields::stop() {
  changed_ = nullptr;
  ++generation_;
  focused_.reset();
  focus_ = Focus::plain;
  delete focusedOwner_;
  focusedOwner_ = nullptr;
  if (bus_) {
    const QString name = bus_->name();
    bus_.reset();
    // The registry forgets the events of a listener that leaves the bus.
    QDBusConnection::disconnectFromBus(name);
  }
}

// object:state-changed:focused, with detail1 1 when the object gains the focus and 0 when it
// loses it. An object that gains it is unsettled until its role is known.
void AtSpiSecureFields::onStateChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || arguments[0].toString() != QLatin1String("focused")) return;
  const FocusedObject object{message.service(), message.path()};
  if (arguments[1].toInt() != 0) {
    if (focused_ == object) return;  // GTK tells of one focus change twice
    focused_ = object;
    focusedOwner_->setWatchedServices({object.sender});
    settle(Focus::unsettled);
    askRole(object);
  } else if (focused_ == object) {
    focused_.reset();
    settle(Focus::plain);
  }
}

void AtSpiSecureFields::askRole(const FocusedObject& object) {
  auto call = QDBusMessage::createMethodCall(object.sender, object.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                             QStringLiteral("GetRole"));
  whenAnswered(this, bus_->asyncCall(call, kRoleTimeoutMs),
               [this, object, generation = generation_](const QDBusMessage& reply) {
                 if (generation != generation_ || focused_ != object) return;
                 // An object that cannot say its role is not known to hide what is typed.
                 const bool password = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                                       reply.arguments().front().toUInt() == kPasswordTextRole;
                 settle(password ? Focus::password : Focus::plain);
               });
}

void AtSpiSecureFields::settle(Focus focus) {
  if (focus == focus_) return;
  focus_ = focus;
  if (changed_) changed_();
}

void AtSpiSecureFields::followReach(std::function<void(SecureFieldReach)> answer) {
  const bool first = !reachAnswer_;
  reachAnswer_ = std::move(answer);
  QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.isConnected()) {
    tellReach();
    return;
  }
  if (first) {
    session.connect(kBusService, kBusPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                    SLOT(onStatusChanged(QDBusMessage)));
  }
  // Whether the bus runs, or would start when an application asks for it; the launcher of the
  // bus is not started for this question.
  auto hasOwner = QDBusMessage::createMethodCall(kDBusService, kDBusPath, kDBusService, QStringLiteral("NameHasOwner"));
  hasOwner << kBusService;
  whenAnswered(this, session.asyncCall(hasOwner), [this, session](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        reply.arguments().front().toBool()) {
      reach_.accessibilityBus = true;
      askStatus();
      return;
    }
    auto activatable =
        QDBusMessage::createMethodCall(kDBusService, kDBusPath, kDBusService, QStringLiteral("ListActivatableNames"));
    whenAnswered(this, session.asyncCall(activatable), [this](const QDBusMessage& names) {
      reach_.accessibilityBus = names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty() &&
                                names.arguments().front().toStringList().contains(kBusService);
      tellReach();  // nothing runs that could have turned accessibility on
    });
  });
}

void AtSpiSecureFields::askStatus() {
  auto call = QDBusMessage::createMethodCall(kBusService, kBusPath, kPropertiesInterface, QStringLiteral("GetAll"));
  call << kStatusInterface;
  whenAnswered(this, QDBusConnection::sessionBus().asyncCall(call), [this](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      takeSwitches(qdbus_cast<QVariantMap>(reply.arguments().front()), isEnabled_, screenReader_);
    }
    tellReach();
  });
}

void AtSpiSecureFields::onStatusChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || arguments[0].toString() != kStatusInterface) return;
  reach_.accessibilityBus = true;
  takeSwitches(qdbus_cast<QVariantMap>(arguments[1]), isEnabled_, screenReader_);
  tellReach();
}

void AtSpiSecureFields::tellReach() {
  reach_.accessibilityOn = reach_.accessibilityBus && (isEnabled_ || screenReader_);
  if (reachAnswer_) reachAnswer_(reach_);
}

}  // namespace vesk
