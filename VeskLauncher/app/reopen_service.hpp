#pragma once
// One running application per session: the first start owns a name of its own on the session
// bus and answers there the requests of later starts (app/running_copy.hpp asks), and is told
// when the bus drops it, as the name is gone then. Every call's arguments are checked before
// they are read, and taken as far as the request socket would take them: a call of another
// shape, or with a text longer than the socket carries, is refused with InvalidArgs; a token
// longer than a token is, or platform data of more entries than any launcher sends, stands for
// none. Main thread only.
#include <functional>

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include "app/command_line.hpp"
#include "app/running_copy.hpp"

namespace vesk {

class ReopenService final : public QDBusVirtualObject {
  Q_OBJECT

 public:
  enum class Claim {
    owned,       // this process answers requests now
    taken,       // another process owns the name
    unavailable  // no session bus: nothing to own, nothing to ask
  };

  ReopenService();
  ~ReopenService() override;

  // Takes the name on `bus` and starts answering with `onRequest`; `onBusLost` is called, on
  // the service's thread, when the bus ends or drops this connection after the name was ours.
  // Called once, on any thread (the program claims while Qt sets up its platform); the
  // service's own thread runs no event loop until the call has returned.
  Claim claim(QDBusConnection bus, std::function<void(const LaunchRequest&)> onRequest,
              std::function<void()> onBusLost = {});
  // Gives the name up, waiting at most kReleaseWaitMs for the bus to take it back, so that a
  // start made while this process ends can own it; requests are no longer answered.
  void release();
  static constexpr int kReleaseWaitMs = 1000;

  // The methods of io.github.VeskLauncher.Application, one per request: Reopen, Toggle,
  // Show(s), OpenSettings and Quit, and the "With" forms of the first four, which carry the
  // asking process's activation token in a last argument of platform data (a{sv}:
  // "desktop-startup-id", "activation-token"), as org.freedesktop.Application's methods do. The
  // plain ones are for callers that have none and for earlier versions, and are taken as
  // signals of their names too (what dbus-send sends without --print-reply); a copy of the
  // earliest version knows Reopen only. The calls are read here, not by Qt's slots: Qt would
  // build the whole dictionary of a call before any check, however many entries it holds.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private slots:
  // A plain request sent as a signal; nothing is answered.
  void requestSignalled(const QDBusMessage& message);
  // Not exported: the connection's own "Disconnected" signal, which no peer can send.
  void busDisconnected();

 private:
  QDBusConnection bus_;
  std::function<void(const LaunchRequest&)> onRequest_;
  std::function<void()> onBusLost_;
  bool owned_ = false;
};

}  // namespace vesk
