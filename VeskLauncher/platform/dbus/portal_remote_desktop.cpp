/*
 * Types key strokes into other windows through the desktop's RemoteDesktop portal. whenReachable()
 * drives the setup, a chain in which a portal answer starts the next step: startSession(),
 * selectDevices(), start(), then settle(), which hands the outcome to the waiting callers; a
 * refusal at a step goes straight to settle(false). Once started_ is set, postKey() turns a stroke
 * into presses and releases in keys_, and sendNextKey() sends them one after another, each on the
 * answer to the last. Both halves depend on session_, which forgetSession() empties along with the
 * queue.
 */
#include "platform/dbus/portal_remote_desktop.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include "foundation/json_file_store.hpp"
#include "foundation/standard_error.hpp"
#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/x11/x11_key_table.hpp"

namespace vesk {

namespace {

constexpr const char* remoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* sessionInterface = "org.freedesktop.portal.Session";
constexpr std::uint32_t keyboardDevice = 1;       // SelectDevices' types
constexpr std::uint32_t persistUntilRevoked = 2;  // SelectDevices' persist_mode
constexpr std::uint64_t tokenLimit = 4096;        // a token is a short text
// Keys waiting on a portal that answers slowly or not at all (each call gives up after D-Bus's
// timeout). An insertion takes a handful; past this many, a keystroke is dropped whole, so
// that no modifier stays held.
constexpr std::size_t queuedKeysLimit = 256;

}  // namespace

PortalRemoteDesktop::PortalRemoteDesktop(QDBusConnection bus, std::filesystem::path tokenFile, QObject* parent)
    : QObject(parent), requests_(std::move(bus)), tokenFile_(std::move(tokenFile)), keymap_(UsKeymap::make()) {}

PortalRemoteDesktop::~PortalRemoteDesktop() { forgetSession(); }

// Only the caller that finds the list empty starts a session; those that come during the setup
// join the list and share its outcome. Without a keymap the answer is false and the portal is not
// asked.
void PortalRemoteDesktop::whenReachable(std::function<void(bool)> answer) {
  if (started_) return answer(true);
  if (!keymap_) return answer(false);
  waiting_.push_back(std::move(answer));
  if (waiting_.size() == 1) startSession();
}

void PortalRemoteDesktop::startSession() {
  // This token names the session; call() adds another, the handle_token, for the request. In
  // process 4242 with the counter still at 0 they are vesk_4242_1 and vesk_4242_2.
  QVariantMap options{{"session_handle_token", requests_.newToken()}};
  requests_.call(remoteDesktop, "CreateSession", {options}, [this](std::uint32_t response, const QVariantMap& results) {
    session_ = response == PortalResponse::success ? objectPathIn(results.value("session_handle")) : QString();
    if (session_.isEmpty()) return settle(false);
    requests_.bus().connect(kPortalService, session_, sessionInterface, "Closed", this, SLOT(onClosed(QDBusMessage)));
    selectDevices();
  });
}

void PortalRemoteDesktop::selectDevices() {
  QVariantMap options{{"types", keyboardDevice}, {"persist_mode", persistUntilRevoked}};
  auto token = readToken();
  if (token) options.insert("restore_token", QString::fromStdString(*token));
  requests_.call(remoteDesktop, "SelectDevices", {QVariant::fromValue(QDBusObjectPath(session_)), options},
                 [this](std::uint32_t response, const QVariantMap&) {
                   if (response != PortalResponse::success) return settle(false);
                   start();
                 });
}

void PortalRemoteDesktop::start() {
  requests_.call(remoteDesktop, "Start", {QVariant::fromValue(QDBusObjectPath(session_)), QString(), QVariantMap()},
                 [this](std::uint32_t response, const QVariantMap& results) {
                   if (response != PortalResponse::success) return settle(false);
                   // Every start gives a new token and spends the one it was given.
                   // A token longer than one is (tokenLimit) would not be read back: none is kept.
                   const std::string token =
                       shortTextIn(results.value("restore_token")).value_or(QString()).toStdString();
                   if (!token.empty() && token.size() <= tokenLimit) keepToken(token);
                   // The granted devices are a bit set: 3 & 1 is 1 and settles true, while 2 & 1,
                   // or a missing value read as 0, settles false and closes the session.
                   settle(valueIn<std::uint32_t>(results.value("devices")).value_or(0) & keyboardDevice);
                 });
}

void PortalRemoteDesktop::settle(bool started) {
  if (!started) forgetSession();
  started_ = started;
  // The list is emptied before the callbacks run, so one that calls whenReachable() again after a
  // refusal is the first of a new list and starts a new session.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& answer : waiting) answer(started);
}

// With session_ already empty, forgetSession() drops the queued keys and returns before its Close
// call.
void PortalRemoteDesktop::onClosed(const QDBusMessage& message) {
  if (message.path() != session_) return;
  session_.clear();  // closed by the desktop: nothing to close
  forgetSession();
  started_ = false;
}

void PortalRemoteDesktop::forgetSession() {
  // The queue is emptied even when there is no session, so that keys meant for this one are not
  // sent in a later one.
  keys_.clear();
  if (session_.isEmpty()) return;
  requests_.bus().disconnect(kPortalService, session_, sessionInterface, "Closed", this, SLOT(onClosed(QDBusMessage)));
  requests_.bus().send(QDBusMessage::createMethodCall(kPortalService, session_, sessionInterface, "Close"));
  session_.clear();
}

void PortalRemoteDesktop::postKey(std::uint16_t keyCode, std::uint64_t flags) {
  auto code = x11::evdevCode(keyCode);
  // A set started_ also means that keymap_ holds a value, since whenReachable() starts no session
  // without one.
  if (!code || !started_) return;
  std::uint32_t sym = keymap_->keysym(*code);
  if (!sym) return;
  std::vector<std::uint32_t> held;
  // The flags' command is typed as Ctrl and their control as Super.
  if (flags & EventFlags::command) held.push_back(keymap_->keysym(evdev::leftControl));
  if (flags & EventFlags::option) held.push_back(keymap_->keysym(evdev::leftAlt));
  if (flags & EventFlags::control) held.push_back(keymap_->keysym(evdev::leftSuper));
  if (flags & EventFlags::shift) held.push_back(keymap_->keysym(evdev::leftShift));
  // Each modifier and the key itself take a press and a release. With two modifiers that is 2 * 2
  // + 2 = 6 entries: they still fit behind 250 queued ones, and behind 251 the stroke is dropped.
  if (keys_.size() + 2 * held.size() + 2 > queuedKeysLimit) return;
  for (std::uint32_t modifier : held) keysym(modifier, true);
  keysym(sym, true);
  keysym(sym, false);
  for (auto it = held.rbegin(); it != held.rend(); ++it) keysym(*it, false);
}

void PortalRemoteDesktop::keysym(std::uint32_t keysym, bool press) {
  keys_.emplace_back(keysym, press);
  if (!keyInFlight_) sendNextKey();
}

void PortalRemoteDesktop::sendNextKey() {
  // Cleared before the early return, so that once the queue has run dry the next keysym() starts
  // the sending again.
  keyInFlight_ = false;
  if (keys_.empty() || session_.isEmpty()) return;
  auto [keysym, press] = keys_.front();
  keys_.pop_front();
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, remoteDesktop, "NotifyKeyboardKeysym");
  message.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap(), static_cast<int>(keysym),
                        static_cast<std::uint32_t>(press ? 1 : 0)});
  keyInFlight_ = true;
  // An error answers too: the key is lost either way, and the next one goes.
  auto* answer = new QDBusPendingCallWatcher(requests_.bus().asyncCall(message), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    sendNextKey();
  });
}

std::optional<std::string> PortalRemoteDesktop::readToken() const {
  auto read = store_detail::readWholeFile(tokenFile_, tokenLimit);
  if (read.outcome != store_detail::ReadOutcome::read || read.bytes.empty()) return std::nullopt;
  return read.bytes;
}

void PortalRemoteDesktop::keepToken(const std::string& token) {
  if (auto error = store_detail::writeAtomically(tokenFile_, token)) {
    // The session runs anyway; the desktop asks again next time.
    printErrorLine("Vesk Launcher: the remote-desktop permission could not be kept: " + error->message);
  }
}

}  // namespace vesk
