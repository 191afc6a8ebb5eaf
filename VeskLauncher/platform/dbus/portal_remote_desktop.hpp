#pragma once
// Synthetic keys into native windows through the RemoteDesktop portal (GNOME, KDE), keyboard
// only. The session starts with the first question, not at start: the desktop asks the user
// once, and the restore token it then gives (persist_mode 2: until the user revokes it) is
// kept in the data folder, so later sessions, in this run and the next, start without
// asking. Keys go as keysyms of a US keyboard (NotifyKeyboardKeysym), which the desktop types
// in whatever layout is active, one at a time: the portal handles its calls on threads of its
// own, so a key sent before the previous one was answered can reach the desktop first (Ctrl
// let go before V is pressed). Nothing waits: answers arrive through the event loop. Main
// thread only.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QObject>

#include "platform/dbus/portal_requests.hpp"
#include "platform/key_poster.hpp"
#include "platform/wayland/us_keymap.hpp"

class QDBusMessage;

namespace vesk {

class PortalRemoteDesktop final : public QObject, public KeyPoster {
  Q_OBJECT
 public:
  // The restore token lives in `tokenFile` (in the data folder), written 0600.
  PortalRemoteDesktop(QDBusConnection bus, std::filesystem::path tokenFile, QObject* parent = nullptr);
  ~PortalRemoteDesktop() override;

  // Nothing is posted until a session has started (whenReachable starts one).
  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  // True once a session with a keyboard runs; the first question starts one, and the answer
  // waits for it (and for the user, when the desktop asks). False when the desktop refuses,
  // the user says no, or there is no portal; the next question tries again.
  void whenReachable(std::function<void(bool)> answer) override;
  // The portal only adds keys; the user's go to the window as ever: none is held.
  // Texts are pasted on this route.
  Posting postKeys(std::span<const KeyStroke> keys) override { return postEach(*this, keys); }
  Typing typeText(std::string_view, std::size_t) override { return Typing::cannot; }
  bool holdTypedKeys() override { return false; }
  bool isHolding() const override { return false; }
  void releaseTypedKeys() override {}

 private slots:
  void onClosed(const QDBusMessage& message);

 private:
  void startSession();
  void selectDevices();
  void start();
  void settle(bool started);
  void keysym(std::uint32_t keysym, bool press);
  void sendNextKey();
  std::optional<std::string> readToken() const;
  void keepToken(const std::string& token);
  void forgetSession();

  PortalRequests requests_;
  std::filesystem::path tokenFile_;
  std::optional<UsKeymap> keymap_;
  QString session_;       // the session's object path; empty while there is none
  bool started_ = false;  // the session runs, with a keyboard
  std::vector<std::function<void(bool)>> waiting_;
  std::deque<std::pair<std::uint32_t, bool>> keys_;  // keysyms not sent yet, pressed or let go
  bool keyInFlight_ = false;                         // a key was sent and the portal has not answered
};

}  // namespace vesk
