#pragma once
// Global shortcuts the desktop binds through the GlobalShortcuts portal (xdg-desktop-portal)
// over the session bus, for Wayland sessions, where an X11 grab reaches X11 windows only.
// The portal's version is asked once, without waiting, when made; until it answers, and for
// good where it offers no GlobalShortcuts, grabs go to `x11` alone (null: nothing grabs them).
//
// With the portal, the wanted shortcuts are bound in one portal session. Changes are sent
// once the current turn of the event loop ends, as a new session: CreateSession with the
// shortcuts in its options (KDE Plasma 5.27 binds them there), ListShortcuts, and
// BindShortcuts, with the user's combination as the preferred trigger, when the desktop lists
// some of them not yet or the user changed one's combination (a portal of version 2 then
// opens its own dialog too, through ConfigureShortcuts). Every answer arrives in the
// Response signal of its request. A session whose shortcuts are all gone (the recorder's
// suspension) is kept, and its presses are dropped.
//
// A shortcut the desktop bound is released from `x11`, so that one press never acts twice; a
// refused one stays there, for X11 windows. The first session a process has bound through
// CreateSession alone is closed and made anew once: KDE Plasma 5.27, which binds them there,
// sent no Activated in such a first session.
// Main thread only.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/dbus/portal_shortcut_list.hpp"
#include "platform/hot_key_grabber.hpp"

class QDBusMessage;

namespace vesk {

class PortalGlobalShortcuts final : public QObject, public HotKeyGrabber {
  Q_OBJECT
 public:
  PortalGlobalShortcuts(QDBusConnection bus, HotKeyGrabber* x11, QObject* parent = nullptr);
  ~PortalGlobalShortcuts() override;
  PortalGlobalShortcuts(const PortalGlobalShortcuts&) = delete;
  PortalGlobalShortcuts& operator=(const PortalGlobalShortcuts&) = delete;

  bool grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) override;
  void ungrab(std::uint32_t id) override;
  void setPressHandler(PressHandler handler) override { pressHandler_ = std::move(handler); }
  void setBindingHandler(BindingHandler handler) override { bindingHandler_ = std::move(handler); }
  bool takeKeyboard(std::uintptr_t window) override { return x11_ && x11_->takeKeyboard(window); }
  void releaseKeyboard() override {
    if (x11_) x11_->releaseKeyboard();
  }

  // The portal's interface version once it answered: 0 where there is no GlobalShortcuts.
  std::optional<std::uint32_t> version() const { return version_; }
  // Called once the portal's version is known.
  std::function<void(std::uint32_t version)> onVersion;

 private slots:
  void onResponse(const QDBusMessage& message);
  void onActivated(const QDBusMessage& message);
  void onShortcutsChanged(const QDBusMessage& message);

 private:
  struct Wanted {
    KeyCombo combo;
    HotKeyPurpose purpose;
  };
  // What a session asks for one shortcut.
  struct Asked {
    std::string description;
    std::string trigger;  // the preferred trigger; empty for a key without one
    bool operator==(const Asked&) const = default;
  };
  using Continuation = std::function<void(std::uint32_t code, const QVariantMap& results)>;

  void versionArrived(std::uint32_t version);
  std::map<std::string, Asked> askedNow() const;
  void queueSync();
  void sync();
  void startSession();
  void listShortcuts(bool afterBind);
  void bindShortcuts();
  // The session's shortcuts as the portal takes them.
  PortalShortcutList askedList() const;
  // The triggers a reply lists; one without a trigger counts as not bound.
  void takeTriggers(const QVariantMap& results);
  void settle();
  void refuse(const std::string& reason);
  void closeSession();
  // Sends `method` with `arguments` (whose options, the last, get a handle_token) and hands
  // the request's Response to `then`, unless another session was started meanwhile.
  void request(const QString& method, QList<QVariant> arguments, Continuation then);
  void forgetRequest(const QString& path);
  QString requestPath(const QString& token) const;
  bool boundByDesktop(std::uint32_t id) const;
  void report(std::uint32_t id, const DesktopBinding& binding);
  void holdOnX11(std::uint32_t id);
  void releaseFromX11(std::uint32_t id);

  QDBusConnection bus_;
  HotKeyGrabber* x11_;
  PressHandler pressHandler_;
  BindingHandler bindingHandler_;
  std::optional<std::uint32_t> version_;
  std::map<std::uint32_t, Wanted> wanted_;
  std::set<std::uint32_t> onX11_;  // ids the X11 grab holds
  bool syncQueued_ = false;

  // The session: what it asked, and what the desktop answered.
  QString session_;  // its object path; empty while there is none
  std::map<std::string, Asked> asked_;
  std::map<std::string, std::string> triggers_;  // shortcut name: the desktop's words for its trigger
  bool settled_ = false;
  bool askedToBind_ = false;  // BindShortcuts was called in it
  std::optional<std::string> refusal_;
  std::map<std::string, std::string> lastBound_;  // shortcut name: the trigger asked when last bound
  bool renewed_ = false;                          // a first session was made anew
  std::uint64_t attempt_ = 0;                     // answers of an earlier session are dropped
  std::uint64_t nextToken_ = 0;
  std::map<QString, std::pair<std::uint64_t, Continuation>> requests_;  // request path: its session, what follows
};

}  // namespace vesk
