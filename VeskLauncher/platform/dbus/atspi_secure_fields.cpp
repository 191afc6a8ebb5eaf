// GIO first: its headers use names that Qt defines as macros.
#include "platform/gio/glib_ownership.hpp"

#include "platform/dbus/atspi_secure_fields.hpp"

#include <cstring>
#include <utility>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include "foundation/standard_error.hpp"
#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

const QString kDBusService = QStringLiteral("org.freedesktop.DBus");
const QString kDBusPath = QStringLiteral("/org/freedesktop/DBus");

constexpr const char* kFocusEvent = "object:state-changed:focused";
// The focus tracker's event. GTK 3 tells the first focus of a widget it has not described on
// the bus yet (a window that takes the focus as it maps) by this one alone.
constexpr const char* kTrackedFocusEvent = "focus:";

// Calls `then` with the finished reply on the main thread, unless `owner` is gone by then.
template <class Then>
void whenAnswered(QObject* owner, const QDBusPendingCall& call, Then then) {
  auto* watcher = new QDBusPendingCallWatcher(call, owner);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [then](QDBusPendingCallWatcher* done) {
    then(QDBusMessage(done->reply()));
    done->deleteLater();
  });
}

// A reply whose arguments are of the D-Bus signature `signature`; anything else is no answer.
bool isReply(const QDBusMessage& message, QLatin1String signature) {
  return message.type() == QDBusMessage::ReplyMessage && message.signature() == signature;
}

// Takes the switches that `properties` names as true or false; the others stay as they were.
void takeSwitches(const QVariantMap& properties, bool& isEnabled, bool& screenReader) {
  const auto take = [&properties](const char* name, bool& value) {
    const auto found = properties.find(QLatin1String(name));
    if (found != properties.end() && found->metaType() == QMetaType::fromType<bool>()) value = found->toBool();
  };
  take("IsEnabled", isEnabled);
  take("ScreenReaderEnabled", screenReader);
}

bool hasType(GVariant* value, const char* type) { return g_variant_is_of_type(value, G_VARIANT_TYPE(type)); }

// What an answer on the accessibility bus needs to find its watch: gone, or started again
// since, and the answer is dropped.
struct Ticket {
  QPointer<QObject> owner;
  std::uint64_t generation = 0;
};

}  // namespace

struct AtSpiSecureFields::Bus {
  explicit Bus(AtSpiSecureFields& watch) : watch(watch) {}
  ~Bus() {
    const GioLibrary& g = gio();
    g.cancellableCancel(cancellable);  // the connecting and every question in flight
    if (connection) {
      if (focusEvents) g.dbusConnectionSignalUnsubscribe(connection, focusEvents);
      if (trackedFocus) g.dbusConnectionSignalUnsubscribe(connection, trackedFocus);
      if (ownerChanges) g.dbusConnectionSignalUnsubscribe(connection, ownerChanges);
      // The registry forgets the events of a listener that leaves the bus.
      g.dbusConnectionClose(connection, nullptr, nullptr, nullptr);
      g.objectUnref(connection);
    }
    g.objectUnref(cancellable);
  }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  static void onConnected(GObject*, GAsyncResult* result, gpointer data);
  static void onStateChanged(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*, const gchar*,
                             GVariant* parameters, gpointer data);
  static void onFocus(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*, const gchar*,
                      GVariant* parameters, gpointer data);
  static void onOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* parameters, gpointer data);
  static void onRole(GObject* source, GAsyncResult* result, gpointer data);

  AtSpiSecureFields& watch;
  GCancellable* cancellable = gio().cancellableNew();
  GDBusConnection* connection = nullptr;
  guint focusEvents = 0;   // the focus events' subscription
  guint trackedFocus = 0;  // the focus tracker's events' subscription
  guint ownerChanges = 0;  // the bus's NameOwnerChanged subscription
};

namespace {

struct RoleTicket : Ticket {
  std::string sender;
  std::string path;
};

}  // namespace

AtSpiSecureFields::AtSpiSecureFields(int roleTimeoutMs, QObject* parent)
    : QObject(parent), roleTimeoutMs_(roleTimeoutMs) {}

AtSpiSecureFields::~AtSpiSecureFields() { stop(); }

bool AtSpiSecureFields::isListening() const { return bus_ && bus_->focusEvents != 0; }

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
    if (reply.type() == QDBusMessage::ErrorMessage) {
      giveUp("it did not answer: " + reply.errorMessage());
    } else if (!isReply(reply, QLatin1String("s"))) {
      giveUp("its answer was no address");
    } else {
      connectTo(reply.arguments().front().toString());
    }
  });
}

void AtSpiSecureFields::connectTo(const QString& address) {
  // The bus is a socket of this session; any other kind of address (one that starts a program,
  // or goes over the network) is not followed.
  if (!address.startsWith(QLatin1String("unix:"))) {
    giveUp("its address is no local socket: " + address.left(200));
    return;
  }
  bus_ = std::make_unique<Bus>(*this);
  gio().dbusConnectionNewForAddress(address.toUtf8().constData(),
                                    GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                    nullptr, bus_->cancellable, &Bus::onConnected, new Ticket{this, generation_});
  QTimer::singleShot(kConnectTimeoutMs, this, [this, generation = generation_] {
    if (generation == generation_ && bus_ && !bus_->connection) giveUp("it did not let us in within 5 seconds");
  });
}

void AtSpiSecureFields::Bus::onConnected(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
  GError* error = nullptr;
  GDBusConnection* connection = gio().dbusConnectionNewForAddressFinish(result, &error);
  const QString why = error ? QString::fromUtf8(error->message) : QString();
  if (error) g_error_free(error);
  auto* watch = static_cast<AtSpiSecureFields*>(ticket->owner.data());
  if (!watch || ticket->generation != watch->generation_ || !watch->bus_ || watch->bus_->connection) {
    if (connection) {
      gio().dbusConnectionClose(connection, nullptr, nullptr, nullptr);
      gio().objectUnref(connection);
    }
    return;
  }
  if (!connection) {
    watch->giveUp(why);
    return;
  }
  watch->bus_->connection = connection;
  watch->connected();
}

void AtSpiSecureFields::connected() {
  const GioLibrary& g = gio();
  Bus& bus = *bus_;
  bus.focusEvents =
      g.dbusConnectionSignalSubscribe(bus.connection, nullptr, "org.a11y.atspi.Event.Object", "StateChanged", nullptr,
                                      "focused", G_DBUS_SIGNAL_FLAGS_NONE, &Bus::onStateChanged, this, nullptr);
  bus.trackedFocus =
      g.dbusConnectionSignalSubscribe(bus.connection, nullptr, "org.a11y.atspi.Event.Focus", "Focus", nullptr, nullptr,
                                      G_DBUS_SIGNAL_FLAGS_NONE, &Bus::onFocus, this, nullptr);
  bus.ownerChanges = g.dbusConnectionSignalSubscribe(bus.connection, "org.freedesktop.DBus", "org.freedesktop.DBus",
                                                     "NameOwnerChanged", "/org/freedesktop/DBus", nullptr,
                                                     G_DBUS_SIGNAL_FLAGS_NONE, &Bus::onOwnerChanged, this, nullptr);
  // Applications send only the events someone has asked the registry for. Its answer says
  // nothing the watch needs, and is not asked for.
  for (const char* event : {kTrackedFocusEvent, kFocusEvent}) {
    g.dbusConnectionCall(bus.connection, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                         "org.a11y.atspi.Registry", "RegisterEvent", g_variant_new("(s)", event), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, bus.cancellable, nullptr, nullptr);
  }
  if (std::exchange(unreachable_, false) && reachTold_) tellReach();
}

void AtSpiSecureFields::giveUp(const QString& why) {
  printErrorLine("Vesk Launcher: the accessibility bus cannot be used (" + why.toStdString() +
                 "); snippets cannot tell password fields inside windows");
  bus_.reset();
  focused_.reset();
  asked_.reset();
  settle(Focus::plain);
  unreachable_ = true;
  if (reachTold_) tellReach();
}

void AtSpiSecureFields::stop() {
  changed_ = nullptr;
  ++generation_;
  focused_.reset();
  asked_.reset();
  focus_ = Focus::plain;
  bus_.reset();
}

// object:state-changed:focused, as (kind, detail1, detail2, any data[, properties]): detail1 is
// 1 when the object gains the focus and 0 when it loses it.
void AtSpiSecureFields::Bus::onStateChanged(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*,
                                            const gchar*, GVariant* parameters, gpointer data) {
  // An object's path of more than kMostTextLength bytes is no path an application gives its
  // objects: the event is not followed, and nothing of it is copied.
  if (!sender || !path || strnlen(path, kMostTextLength + 1) > std::size_t(kMostTextLength) ||
      !g_str_has_prefix(g_variant_get_type_string(parameters), "(sii"))
    return;
  const gchar* kind = nullptr;
  gint32 gained = 0;
  g_variant_get_child(parameters, 0, "&s", &kind);
  g_variant_get_child(parameters, 1, "i", &gained);
  if (std::strcmp(kind, "focused") != 0) return;  // stops at the first difference, however long the kind
  static_cast<AtSpiSecureFields*>(data)->focusChanged({sender, path}, gained != 0);
}

// focus:, as (kind, detail1, detail2, any data[, properties]): the object that has the focus now.
void AtSpiSecureFields::Bus::onFocus(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*,
                                     const gchar*, GVariant* parameters, gpointer data) {
  if (!sender || !path || strnlen(path, kMostTextLength + 1) > std::size_t(kMostTextLength) ||
      !g_str_has_prefix(g_variant_get_type_string(parameters), "(sii"))
    return;
  static_cast<AtSpiSecureFields*>(data)->focusChanged({sender, path}, true);
}

void AtSpiSecureFields::Bus::onOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                            GVariant* parameters, gpointer data) {
  if (!hasType(parameters, "(sss)")) return;
  const gchar* name = nullptr;
  const gchar* newOwner = nullptr;
  g_variant_get(parameters, "(&s&s&s)", &name, nullptr, &newOwner);
  if (*newOwner == '\0') static_cast<AtSpiSecureFields*>(data)->ownerLeft(name);
}

// An object that gains the focus is unsettled until its role is known. However many focus
// events come, one question is in flight: the newest focus is asked when it is answered.
void AtSpiSecureFields::focusChanged(FocusedObject object, bool gained) {
  if (gained) {
    if (focused_ == object) return;  // GTK tells of one focus change twice
    focused_ = std::move(object);
    settle(Focus::unsettled);
    if (!asked_) askRole();
  } else if (focused_ == object) {
    focused_.reset();
    settle(Focus::plain);
  }
}

void AtSpiSecureFields::ownerLeft(const std::string& name) {
  if (focused_ && focused_->sender == name) {
    focused_.reset();
    settle(Focus::plain);
  }
}

void AtSpiSecureFields::askRole() {
  asked_ = focused_;
  auto* ticket = new RoleTicket{{this, generation_}, asked_->sender, asked_->path};
  gio().dbusConnectionCall(bus_->connection, ticket->sender.c_str(), ticket->path.c_str(), "org.a11y.atspi.Accessible",
                           "GetRole", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, roleTimeoutMs_,
                           bus_->cancellable, &Bus::onRole, ticket);
}

void AtSpiSecureFields::Bus::onRole(GObject* source, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<RoleTicket> ticket(static_cast<RoleTicket*>(data));
  GError* error = nullptr;
  GVariant* reply = gio().dbusConnectionCallFinish(reinterpret_cast<GDBusConnection*>(source), result, &error);
  // An object that cannot say its role is not known to hide what is typed.
  bool password = false;
  if (reply) {
    if (hasType(reply, "(u)")) {
      guint32 role = 0;
      g_variant_get(reply, "(u)", &role);
      password = role == kPasswordTextRole;
    }
    g_variant_unref(reply);
  }
  if (error) g_error_free(error);
  auto* watch = static_cast<AtSpiSecureFields*>(ticket->owner.data());
  if (!watch || ticket->generation != watch->generation_) return;
  watch->roleAnswered({ticket->sender, ticket->path}, password);
}

void AtSpiSecureFields::roleAnswered(const FocusedObject& object, bool password) {
  asked_.reset();
  if (!focused_) return;  // the focus left, and was settled then
  if (*focused_ != object) {
    askRole();  // the focus moved on meanwhile
    return;
  }
  settle(password ? Focus::password : Focus::plain);
}

// Every move of the focus is told, unsettled again or not.
void AtSpiSecureFields::settle(Focus focus) {
  if (focus == focus_ && focus != Focus::unsettled) return;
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
    if (isReply(reply, QLatin1String("b")) && reply.arguments().front().toBool()) {
      ownerKnown_ = true;
      askStatus();
      return;
    }
    auto activatable =
        QDBusMessage::createMethodCall(kDBusService, kDBusPath, kDBusService, QStringLiteral("ListActivatableNames"));
    whenAnswered(this, session.asyncCall(activatable), [this](const QDBusMessage& names) {
      ownerKnown_ =
          isReply(names, QLatin1String("as")) && names.arguments().front().toStringList().contains(kBusService);
      tellReach();  // nothing runs that could have turned accessibility on
    });
  });
}

void AtSpiSecureFields::askStatus() {
  auto call = QDBusMessage::createMethodCall(kBusService, kBusPath, kPropertiesInterface, QStringLiteral("GetAll"));
  call << kStatusInterface;
  whenAnswered(this, QDBusConnection::sessionBus().asyncCall(call), [this](const QDBusMessage& reply) {
    if (isReply(reply, QLatin1String("a{sv}"))) {
      takeSwitches(dictionaryIn(reply.arguments().front()), isEnabled_, screenReader_);
    }
    tellReach();
  });
}

// org.freedesktop.DBus.Properties.PropertiesChanged (interface, changed, invalidated) of the
// bus's owner on the session bus.
void AtSpiSecureFields::onStatusChanged(const QDBusMessage& message) {
  if (message.signature() != QLatin1String("sa{sv}as")) return;
  const QList<QVariant> arguments = message.arguments();
  if (arguments[0].toString() != kStatusInterface) return;
  ownerKnown_ = true;
  takeSwitches(dictionaryIn(arguments[1]), isEnabled_, screenReader_);
  tellReach();
}

// The bus counts as there while it has an owner and the last start was let in (or none was made).
void AtSpiSecureFields::tellReach() {
  reach_.accessibilityBus = ownerKnown_ && !unreachable_;
  reach_.accessibilityOn = reach_.accessibilityBus && (isEnabled_ || screenReader_);
  reachTold_ = true;
  if (reachAnswer_) reachAnswer_(reach_);
}

}  // namespace vesk
