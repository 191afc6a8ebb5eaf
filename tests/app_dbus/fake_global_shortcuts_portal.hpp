#pragma once
// The desktop portal's GlobalShortcuts interface, played by the test on the private session
// bus as xdg-desktop-portal with a desktop's backend would: requests answered through the
// Response signal of their request path, sessions under the session path, and the triggers
// the desktop bound kept across sessions (as the desktop stores them). Knobs say how the
// desktop behaves: whether it binds the shortcuts CreateSession names (KDE Plasma), whether
// BindShortcuts answers with the list (KDE Plasma 5.27 answered an empty one), which trigger
// the user picks in its dialog, how the dialog ends, and whether the first session of a client
// ever sees Activated (it did not on KDE Plasma 5.27), and what else it sends on a request's path
// before the Response. Registered while it lives.
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include "platform/dbus/portal_shortcut_list.hpp"

namespace vesk::testing {

class FakeGlobalShortcutsPortal final : public QDBusVirtualObject {
 public:
  struct Knobs {
    std::uint32_t version = 1;                 // 0: the portal offers no GlobalShortcuts
    bool bindsCreateSessionShortcuts = false;  // KDE Plasma: CreateSession's shortcuts are bound
    bool bindAnswersWithList = true;           // false: BindShortcuts answers an empty list
    std::uint32_t bindResponse = 0;            // 1: the user cancelled the dialog; 2: it failed
    std::map<QString, QString> userPicks;      // shortcut id: the trigger the user set in the dialog
    bool firstSessionActivates = true;         // false: Activated never reaches a first session
    // Signals on each request's path, of shapes no Response has, sent before its Response.
    std::vector<QList<QVariant>> malformedResponses;
  };

  explicit FakeGlobalShortcutsPortal(Knobs knobs)
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection)), knobs_(std::move(knobs)) {
    registerPortalShortcutTypes();
    bus_.registerVirtualObject(kPath, this, QDBusConnection::SubPath);
    registered_ = bus_.registerService("org.freedesktop.portal.Desktop");
  }
  ~FakeGlobalShortcutsPortal() override {
    bus_.unregisterService("org.freedesktop.portal.Desktop");
    bus_.unregisterObject(kPath, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(kConnection);
  }

  bool registered() const { return registered_; }
  // The calls of `member`, in order.
  std::vector<QDBusMessage> calls(const QString& member) const {
    std::lock_guard lock(mutex_);
    std::vector<QDBusMessage> found;
    for (const QDBusMessage& call : calls_)
      if (call.member() == member) found.push_back(call);
    return found;
  }
  std::vector<QString> sessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
  }
  std::vector<QString> closedSessions() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  // The user presses the shortcut `id`: Activated in the newest session that binds it.
  void press(const QString& id, const QString& activationToken) {
    std::lock_guard lock(mutex_);
    if (sessions_.empty() || !listed_[sessions_.back()].count(id)) return;
    if (!knobs_.firstSessionActivates && sessions_.size() == 1) return;
    activate(id, activationToken);
  }
  // A desktop that sends Activated in the newest session for `id`, bound or not.
  void pressUnbound(const QString& id) {
    std::lock_guard lock(mutex_);
    if (!sessions_.empty()) activate(id, "");
  }
  // Any signal of the interface from the portal, however it is made.
  void emitSignal(const QString& member, const QList<QVariant>& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, member);
    signal.setArguments(arguments);
    bus_.send(signal);
  }
  // The user sets another trigger in the desktop's settings.
  void changeTrigger(const QString& id, const QString& trigger) {
    std::lock_guard lock(mutex_);
    stored_[id] = trigger;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "ShortcutsChanged");
    signal.setArguments({QVariant::fromValue(QDBusObjectPath(sessions_.back())),
                         QVariant::fromValue(PortalShortcutList{{id, {{"trigger_description", trigger}}}})});
    bus_.send(signal);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(message);
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    if (member == "Get") {
      if (knobs_.version == 0) {
        connection.send(message.createErrorReply("org.freedesktop.DBus.Error.InvalidArgs", "No such interface"));
      } else {
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(knobs_.version)))));
      }
    } else if (member == "Close") {
      closed_.push_back(message.path());
      connection.send(message.createReply());
    } else if (member == "ConfigureShortcuts") {
      connection.send(message.createReply());
    } else if (member == "CreateSession") {
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
      const QString session = kPath + "/session/" + sender(message) + "/" + options["session_handle_token"].toString();
      sessions_.push_back(session);
      listed_[session];
      if (knobs_.bindsCreateSessionShortcuts) {
        for (const PortalShortcut& shortcut : portalShortcutsIn(options["shortcuts"])) {
          if (!stored_.count(shortcut.id)) stored_[shortcut.id] = described(shortcut);
          listed_[session].insert(shortcut.id);
        }
      }
      // 1.16 answers the session's handle as a string.
      respond(message, connection, 0, {{"session_handle", session}});
    } else if (member == "ListShortcuts") {
      respond(message, connection, 0, {{"shortcuts", QVariant::fromValue(listOf(pathIn(arguments.value(0))))}});
    } else if (member == "BindShortcuts") {
      const QString session = pathIn(arguments.value(0));
      if (knobs_.bindResponse == 0) {
        for (const PortalShortcut& shortcut : qdbus_cast<PortalShortcutList>(arguments.value(1))) {
          stored_[shortcut.id] =
              knobs_.userPicks.count(shortcut.id) ? knobs_.userPicks[shortcut.id] : described(shortcut);
          listed_[session].insert(shortcut.id);
        }
      }
      respond(message, connection, knobs_.bindResponse,
              {{"shortcuts",
                QVariant::fromValue(knobs_.bindAnswersWithList && knobs_.bindResponse == 0 ? listOf(session)
                                                                                           : PortalShortcutList{})}});
    } else {
      connection.send(message.createErrorReply("org.freedesktop.DBus.Error.UnknownMethod", member));
    }
    return true;
  }

 private:
  void activate(const QString& id, const QString& activationToken) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "Activated");
    signal.setArguments({QVariant::fromValue(QDBusObjectPath(sessions_.back())), id, QVariant::fromValue(qulonglong(1)),
                         QVariantMap{{"activation_token", activationToken}}});
    bus_.send(signal);
  }
  static inline const QString kConnection = "vesk-fake-global-shortcuts";
  static inline const QString kPath = "/org/freedesktop/portal/desktop";
  static inline const QString kInterface = "org.freedesktop.portal.GlobalShortcuts";

  static QString sender(const QDBusMessage& message) { return message.service().mid(1).replace('.', '_'); }
  static QString pathIn(const QVariant& value) { return value.value<QDBusObjectPath>().path(); }
  // "CTRL+space" as a desktop shows it: "Ctrl+Space".
  static QString described(const PortalShortcut& shortcut) {
    QStringList keys = shortcut.properties["preferred_trigger"].toString().split('+');
    const std::map<QString, QString> words{{"CTRL", "Ctrl"}, {"ALT", "Alt"}, {"SHIFT", "Shift"}, {"LOGO", "Meta"}};
    for (QString& key : keys) key = words.count(key) ? words.at(key) : key.left(1).toUpper() + key.mid(1);
    return keys.join('+');
  }
  PortalShortcutList listOf(const QString& session) {
    PortalShortcutList list;
    for (const QString& id : listed_[session]) list.append(PortalShortcut{id, {{"trigger_description", stored_[id]}}});
    return list;
  }
  // The reply names the request; its Response follows on that path.
  void respond(const QDBusMessage& message, const QDBusConnection& connection, std::uint32_t code,
               const QVariantMap& results) {
    const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().last());
    const QString request = kPath + "/request/" + sender(message) + "/" + options["handle_token"].toString();
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    for (const QList<QVariant>& arguments : knobs_.malformedResponses) {
      QDBusMessage malformed = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
      malformed.setArguments(arguments);
      connection.send(malformed);
    }
    QDBusMessage response = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
    response.setArguments({QVariant::fromValue(code), results});
    connection.send(response);
  }

  QDBusConnection bus_;
  Knobs knobs_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<QDBusMessage> calls_;
  std::vector<QString> sessions_;
  std::vector<QString> closed_;
  std::map<QString, std::set<QString>> listed_;  // session: the ids it binds
  std::map<QString, QString> stored_;            // id: the trigger the desktop keeps for it
};

}  // namespace vesk::testing
