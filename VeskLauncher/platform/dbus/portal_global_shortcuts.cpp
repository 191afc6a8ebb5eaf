/*
 * Shortcuts wanted under numeric ids are kept bound to keys, by a desktop portal session where
 * there is one and by an X11 grabber otherwise. Changes to the wanted set are gathered into one
 * queued comparison with what the session asked; a difference closes that session and starts
 * another. A session runs as a chain of portal requests, each answered by a signal that runs the
 * next step, until it settles or is refused. Its outcome then moves each shortcut it asked for off
 * or onto X11 and is reported. The attempt number keeps answers to a replaced session from
 * touching the present one.
 */
#include "platform/dbus/portal_global_shortcuts.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/dbus/desktop_portal.hpp"
#include "platform/dbus/portal_shortcut_list.hpp"
#include "platform/dbus/portal_trigger.hpp"

namespace vesk {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// A Response's code in words: 1 is the user's cancel, 2 anything else.
std::string reasonFor(std::uint32_t code) {
  return code == 1 ? "the request was cancelled" : "its shortcut service ended the request with an error";
}

// A shortcut's property that is text: its trigger as the desktop describes it, a token. Longer
// text than either is stands for none.
QString textIn(const QVariantMap& properties, const QString& key) {
  return shortTextIn(properties.value(key)).value_or(QString());
}

}  // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, HotKeyGrabber* x11, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), x11_(x11) {
  // The shortcut list travels as a custom D-Bus type, so its types are registered before any
  // message can carry or deliver one.
  registerPortalShortcutTypes();
  if (x11_) {
    // The lambda reads pressHandler_ at each press, so a handler set or replaced later also gets
    // the X11 presses.
    x11_->setPressHandler([this](std::uint32_t id, const HotKeyPress& press) {
      if (pressHandler_) pressHandler_(id, press);
    });
  }
  if (!bus_.isConnected()) {
    // Zero, unlike an unset version_, is a final answer: sync() then does nothing and grab()
    // returns what X11 alone achieved.
    version_ = 0;
    return;
  }
  bus_.connect(kPortalService, kPortalPath, kInterface, QStringLiteral("Activated"), this,
               SLOT(onActivated(QDBusMessage)));
  bus_.connect(kPortalService, kPortalPath, kInterface, QStringLiteral("ShortcutsChanged"), this,
               SLOT(onShortcutsChanged(QDBusMessage)));
  auto call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kInterface << QStringLiteral("version");
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    QDBusPendingReply<QDBusVariant> reply = *done;
    // An error reply and a value that is no uint32 both count as version 0, so the wait for the
    // portal ends either way.
    versionArrived(reply.isError() ? 0 : valueIn<std::uint32_t>(reply.value().variant()).value_or(0));
  });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  closeSession();
  // The handler given to x11_ captures this object, so it must be taken back before the object
  // goes; x11_ therefore has to outlive it.
  if (x11_) x11_->setPressHandler(nullptr);
}

// Grabs made before this point had their queued sync() return early for want of a version, so
// sync() is called here to ask for them all at once.
void PortalGlobalShortcuts::versionArrived(std::uint32_t version) {
  version_ = version;
  if (onVersion) onVersion(version);
  if (version > 0) return sync();
  // No portal after all: what X11 refused is refused.
  for (const auto& [id, wanted] : wanted_) {
    // grab() answered true for these ids while the version was open, so their callers learn only
    // from this report that nothing holds the key. Ids that X11 holds need no correction.
    if (!onX11_.contains(id)) report(id, DesktopBinding{DesktopBinding::Outcome::heldElsewhere, {}, {}});
  }
}

// The result is provisional while a portal may still answer: true then means not refused yet, and
// the binding handler hears the outcome. X11 takes the key in the meantime, so it can work before
// the session settles.
bool PortalGlobalShortcuts::grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) {
  wanted_[id] = Wanted{combo, purpose};
  if (boundByDesktop(id)) {  // the open session binds it already (the recorder's suspension ended)
    report(id, DesktopBinding{DesktopBinding::Outcome::bound, triggers_[purpose.name], {}});
    return true;
  }
  holdOnX11(id);
  queueSync();
  // Until the portal answers, it may still bind what X11 refuses.
  return onX11_.contains(id) || !version_ || *version_ > 0;
}

// The name leaves only wanted_, not the open session. If other shortcuts remain, the queued sync()
// finds a difference and opens a session without it; if none remain, the session stays and a later
// identical grab() is bound at once.
void PortalGlobalShortcuts::ungrab(std::uint32_t id) {
  releaseFromX11(id);
  wanted_.erase(id);
  queueSync();
}

// The result is keyed by the purpose's name, which is how the portal knows a shortcut. If two ids
// share a name, the higher id's entry stands, as wanted_ is walked in ascending order.
std::map<std::string, PortalGlobalShortcuts::Asked> PortalGlobalShortcuts::askedNow() const {
  std::map<std::string, Asked> asked;
  for (const auto& [id, wanted] : wanted_)
    asked[wanted.purpose.name] = Asked{wanted.purpose.description, portalTrigger(wanted.combo).value_or("")};
  return asked;
}

// This holds only in a settled, unrefused session that asked for exactly what is wanted now and
// got a trigger for it. If a combination changes from A to B, asked_ still says A, so the shortcut
// counts as unbound until a session asking for B settles.
bool PortalGlobalShortcuts::boundByDesktop(std::uint32_t id) const {
  auto it = wanted_.find(id);
  if (it == wanted_.end() || !settled_ || refusal_) return false;
  const std::string& name = it->second.purpose.name;
  auto asked = asked_.find(name);
  return asked != asked_.end() && askedNow().at(name) == asked->second && triggers_.contains(name);
}

// Replacing three combinations by three ungrab() and three grab() calls queues one sync(), which
// sees only the final state and opens one session instead of six.
void PortalGlobalShortcuts::queueSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    syncQueued_ = false;
    sync();
  });
}

void PortalGlobalShortcuts::sync() {
  if (!version_ || *version_ == 0) return;
  const auto asked = askedNow();
  // Kept through a suspension; a session asking this already binds it or is on its way.
  if (asked.empty() || asked == asked_) return;
  startSession();
}

// The old session is closed first, while session_ still names it. The attempt number rises before
// request() is called, because each request is filed under the current number. asked_ is a
// snapshot: the answers are judged by it even if wanted_ changes meanwhile.
void PortalGlobalShortcuts::startSession() {
  closeSession();
  ++attempt_;
  asked_ = askedNow();
  triggers_.clear();
  settled_ = false;
  refusal_.reset();
  askedToBind_ = false;
  // KDE Plasma files the shortcuts of an application without an id under this token: the
  // same one every time keeps them in one place, where a new one would find the keys taken.
  QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("VeskLauncher")}};
  options[QStringLiteral("shortcuts")] = QVariant::fromValue(askedList());
  request(QStringLiteral("CreateSession"), {options}, [this](std::uint32_t code, const QVariantMap& results) {
    if (code != 0) return refuse(reasonFor(code));
    session_ = objectPathIn(results.value(QStringLiteral("session_handle")));
    if (session_.isEmpty()) return refuse("its shortcut service opened no session");
    listShortcuts(false);
  });
}

// This runs after CreateSession to decide whether binding is needed, and with afterBind to fetch
// triggers the bind reply left out.
void PortalGlobalShortcuts::listShortcuts(bool afterBind) {
  request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap{}},
          [this, afterBind](std::uint32_t code, const QVariantMap& results) {
            // A failed listing is not a refusal. The first time it leaves triggers_ empty and so
            // leads to BindShortcuts; after a bind, the session settles with the triggers already
            // known.
            if (code == 0) takeTriggers(results);
            if (afterBind) return settle();
            // Listed already (bound in an earlier start, or through CreateSession) and not
            // changed since: no dialog to show.
            for (const auto& [name, asked] : asked_) {
              // A listed shortcut last bound with trigger A and now asked with B is bound again,
              // as the desktop may still list it under A. One with no entry in lastBound_ is
              // accepted as listed.
              auto last = lastBound_.find(name);
              if (!triggers_.contains(name) || (last != lastBound_.end() && last->second != asked.trigger))
                return bindShortcuts();
            }
            settle();
          });
}

void PortalGlobalShortcuts::bindShortcuts() {
  // settle() reads this flag: a session that went through BindShortcuts is not made anew.
  askedToBind_ = true;
  bool changed = false;
  for (const auto& [name, asked] : asked_) {
    auto last = lastBound_.find(name);
    changed = changed || (last != lastBound_.end() && last->second != asked.trigger);
  }
  request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(askedList()), QString(), QVariantMap{}},
          [this, changed](std::uint32_t code, const QVariantMap& results) {
            if (code != 0) return refuse(reasonFor(code));
            takeTriggers(results);
            // A changed combination may stay under the desktop's earlier trigger: its own dialog
            // lets the user set it there.
            if (changed && *version_ >= 2) {
              auto configure = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kInterface,
                                                              QStringLiteral("ConfigureShortcuts"));
              configure.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QString(), QVariantMap{}});
              // No reply is followed here. A trigger the user sets in that dialog arrives through
              // onShortcutsChanged().
              bus_.send(configure);
            }
            for (const auto& [name, asked] : asked_) {
              // One missing trigger is enough to list again. That listing always ends in settle(),
              // whatever it brings, so the two steps cannot loop.
              if (!triggers_.contains(name)) return listShortcuts(true);
            }
            settle();
          });
}

// The list is built from asked_, not wanted_, so CreateSession and BindShortcuts of one session
// name the same shortcuts. A combination without a portal trigger is sent without the preference.
PortalShortcutList PortalGlobalShortcuts::askedList() const {
  PortalShortcutList shortcuts;
  for (const auto& [name, asked] : asked_) {
    QVariantMap properties{{QStringLiteral("description"), QString::fromStdString(asked.description)}};
    if (!asked.trigger.empty()) properties[QStringLiteral("preferred_trigger")] = QString::fromStdString(asked.trigger);
    shortcuts.append(PortalShortcut{QString::fromStdString(name), properties});
  }
  return shortcuts;
}

// Triggers are added to those known and none is removed, so a bind reply and a later listing
// complement each other; startSession() empties the map.
void PortalGlobalShortcuts::takeTriggers(const QVariantMap& results) {
  for (const PortalShortcut& shortcut : portalShortcutsIn(results.value(QStringLiteral("shortcuts")))) {
    const QString trigger = textIn(shortcut.properties, QStringLiteral("trigger_description"));
    if (!trigger.isEmpty()) triggers_[shortcut.id.toStdString()] = trigger.toStdString();
  }
}

void PortalGlobalShortcuts::settle() {
  settled_ = true;
  bool anyBound = false;
  for (const auto& [id, wanted] : wanted_) {
    const std::string& name = wanted.purpose.name;
    if (!asked_.contains(name)) continue;  // wanted since the session began: the next one asks
    if (auto trigger = triggers_.find(name); trigger != triggers_.end()) {
      releaseFromX11(id);
      report(id, DesktopBinding{DesktopBinding::Outcome::bound, trigger->second, {}});
      anyBound = true;
    } else {
      holdOnX11(id);
      report(id, DesktopBinding{DesktopBinding::Outcome::refused, {}, "it bound no key to it"});
    }
  }
  // This is recorded before a possible renewal, so that the new session finds its triggers
  // unchanged and does not call BindShortcuts just for having been made anew.
  for (const auto& [name, asked] : asked_) {
    if (triggers_.contains(name)) lastBound_[name] = asked.trigger;
  }
  // renewed_ is set before the restart, which limits it to once in this object's life. The restart
  // takes a fresh snapshot of wanted_, so no sync needs queuing on this path.
  if (anyBound && !askedToBind_ && !renewed_) {
    renewed_ = true;
    startSession();
    return;
  }
  queueSync();  // what changed while this session was made
}

// The loop needs asked_ to tell which shortcuts were refused, so it is cleared only afterwards. No
// sync is queued: a desktop that keeps refusing is asked again at the next grab() or ungrab(), not
// in an endless round.
void PortalGlobalShortcuts::refuse(const std::string& reason) {
  settled_ = true;
  refusal_ = reason;
  for (const auto& [id, wanted] : wanted_) {
    if (!asked_.contains(wanted.purpose.name)) continue;
    holdOnX11(id);
    report(id, DesktopBinding{DesktopBinding::Outcome::refused, {}, reason});
  }
  asked_.clear();  // the next change asks again
  closeSession();
}

void PortalGlobalShortcuts::closeSession() {
  while (!requests_.empty()) forgetRequest(requests_.begin()->first);
  if (session_.isEmpty()) return;
  bus_.send(QDBusMessage::createMethodCall(kPortalService, session_, kSession, QStringLiteral("Close")));
  session_.clear();
}

// The last argument must be the options map, since the token is written into it. The counter gives
// every request its own token, and so its own path: the third one gets "vesk3".
void PortalGlobalShortcuts::request(const QString& method, QList<QVariant> arguments, Continuation then) {
  const QString token = QStringLiteral("vesk%1").arg(++nextToken_);
  QVariantMap options = arguments.last().toMap();
  options[QStringLiteral("handle_token")] = token;
  arguments.last() = options;
  // Followed before the call, so that no Response can come first.
  const QString expected = requestPath(token);
  bus_.connect(kPortalService, expected, kRequest, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
  requests_[expected] = {attempt_, std::move(then)};
  auto call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kInterface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, expected, attempt = attempt_](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            QDBusPendingReply<QDBusObjectPath> reply = *done;
            auto pending = requests_.find(expected);
            // The Response may overtake this reply; its entry is then gone and nothing is left to
            // do.
            if (pending == requests_.end()) return;
            if (reply.isError()) {
              forgetRequest(expected);
              if (attempt == attempt_)
                refuse("its shortcut service did not answer (" + reply.error().message().toStdString() + ")");
              return;
            }
            // An older portal names the request otherwise.
            const QString path = reply.value().path();
            if (path == expected) return;
            // The entry is moved out first because forgetRequest() erases it; it is then filed
            // under the path the portal really uses, with its attempt number kept.
            auto entry = std::move(pending->second);
            forgetRequest(expected);
            bus_.connect(kPortalService, path, kRequest, QStringLiteral("Response"), this,
                         SLOT(onResponse(QDBusMessage)));
            requests_[path] = std::move(entry);
          });
}

void PortalGlobalShortcuts::forgetRequest(const QString& path) {
  bus_.disconnect(kPortalService, path, kRequest, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
  requests_.erase(path);
}

// The path must match the one the portal forms from the caller's bus name and token: ":1.42" with
// "vesk7" ends in "/request/1_42/vesk7".
QString PortalGlobalShortcuts::requestPath(const QString& token) const {
  QString sender = bus_.baseService().mid(1);  // ":1.42" -> "1_42"
  sender.replace('.', '_');
  return kPortalPath + QStringLiteral("/request/") + sender + '/' + token;
}

void PortalGlobalShortcuts::onResponse(const QDBusMessage& message) {
  // Anything but a response code and its results is no Response: the request waits on.
  auto pending = requests_.find(message.path());
  if (pending == requests_.end() || !carries(message, u"ua{sv}")) return;
  // The entry leaves requests_ before its continuation runs, because that may send the next
  // request or close the session, and both change the map.
  auto [attempt, then] = std::move(pending->second);
  forgetRequest(message.path());
  const QList<QVariant> arguments = message.arguments();
  if (attempt != attempt_) return;
  then(arguments[0].toUInt(), dictionaryIn(arguments[1]));
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage& message) {
  // The session, the shortcut, a timestamp and the options.
  if (!carries(message, u"osta{sv}")) return;
  const QList<QVariant> arguments = message.arguments();
  if (session_.isEmpty() || objectPathIn(arguments[0]) != session_) return;
  const std::string name = arguments[1].toString().toStdString();
  HotKeyPress press;
  press.activationToken = textIn(dictionaryIn(arguments[3]), QStringLiteral("activation_token")).toStdString();
  for (const auto& [id, wanted] : wanted_) {
    // Presses are dropped for a shortcut no longer wanted, for one whose combination has changed
    // since, and while a session is being made. Ids sharing a name get one press between them, at
    // the lowest id.
    if (wanted.purpose.name != name || !boundByDesktop(id)) continue;
    if (pressHandler_) pressHandler_(id, press);
    return;
  }
}

void PortalGlobalShortcuts::onShortcutsChanged(const QDBusMessage& message) {
  // The session and its shortcuts with their properties.
  if (!carries(message, u"oa(sa{sv})")) return;
  const QList<QVariant> arguments = message.arguments();
  if (session_.isEmpty() || objectPathIn(arguments[0]) != session_ || !settled_) return;
  for (const PortalShortcut& shortcut : portalShortcutsIn(arguments[1])) {
    const std::string name = shortcut.id.toStdString();
    const QString trigger = textIn(shortcut.properties, QStringLiteral("trigger_description"));
    // triggers_ changes before the reports go out, so a handler that calls grab() in response is
    // judged by the new state. Shortcuts the signal does not list keep their triggers.
    if (trigger.isEmpty()) triggers_.erase(name);
    else triggers_[name] = trigger.toStdString();
    for (const auto& [id, wanted] : wanted_) {
      if (wanted.purpose.name != name || !asked_.contains(name)) continue;
      if (trigger.isEmpty()) {
        holdOnX11(id);
        report(id, DesktopBinding{DesktopBinding::Outcome::refused, {}, "it bound no key to it"});
      } else {
        releaseFromX11(id);
        report(id, DesktopBinding{DesktopBinding::Outcome::bound, trigger.toStdString(), {}});
      }
    }
  }
}

void PortalGlobalShortcuts::report(std::uint32_t id, const DesktopBinding& binding) {
  if (bindingHandler_) bindingHandler_(id, binding);
}

// Only a successful grab is recorded, so a refused one is tried again at the next call, while an
// id already held is left alone. settle() and refuse() can thus call this without checking first.
void PortalGlobalShortcuts::holdOnX11(std::uint32_t id) {
  auto it = wanted_.find(id);
  if (!x11_ || it == wanted_.end() || onX11_.contains(id)) return;
  if (x11_->grab(id, it->second.combo, it->second.purpose)) onX11_.insert(id);
}

void PortalGlobalShortcuts::releaseFromX11(std::uint32_t id) {
  // Ids enter onX11_ only through holdOnX11(), which returns early when x11_ is null, so x11_ is
  // set whenever something was erased.
  if (onX11_.erase(id) > 0) x11_->ungrab(id);
}

}  // namespace vesk
