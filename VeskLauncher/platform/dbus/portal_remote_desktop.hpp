#pragma once
// Synthetic keys into native windows through the RemoteDesktop portal (GNOME, KDE), keyboard
// only. The session starts with the first question, not at start: the desktop asks the user
// once, and the restore token it then gives (persist_mode 2: until the user revokes it) is
// kept in the data folder, so later sessions, in this run and the next, start without
// asking. Keys go as keysyms of a US keyboard (NotifyKeyboardKeysym), which the desktop types
// in whatever layout is active. Nothing waits: answers arrive through the event loop. Main
// thread only.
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
  // the user says no, or there is no portal; the next question tries again. False too for the
  // questions that waited while the desktop asked the user: its dialog held the keyboard, and
  // the desktop answers before it gives the keyboard back to the window, at a moment nothing
  // announces, so keys sent then could go nowhere. Those texts wait on the clipboard; the next
  // question finds the session running.
  void whenReachable(std::function<void(bool)> answer) override;

 private slots:
  void onClosed(const QDBusMessage& message);

 private:
  void startSession();
  void selectDevices();
  void start();
  void settle(bool started);
  void keysym(std::uint32_t keysym, bool press);
  std::optional<std::string> readToken() const;
  void keepToken(const std::string& token);
  void forgetSession();

  PortalRequests requests_;
  std::filesystem::path tokenFile_;
  std::optional<UsKeymap> keymap_;
  QString session_;        // the session's object path; empty while there is none
  bool started_ = false;   // the session runs, with a keyboard
  bool asksUser_ = false;  // the session being started had no permission kept: the desktop asks
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace vesk
