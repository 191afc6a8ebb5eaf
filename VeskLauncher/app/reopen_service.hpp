#pragma once
// One running application per session: the first start owns a name of its own on the session
// bus and answers there the requests of later starts (app/running_copy.hpp asks), and is told
// when the bus drops it, as the name is gone then. Main thread only.
#include <functional>

#include <QDBusConnection>
#include <QObject>

#include "app/command_line.hpp"
#include "app/running_copy.hpp"

namespace vesk {

class ReopenService final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.VeskLauncher.Application")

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

  // The bus methods, one per request. The "With" forms carry the asking process's activation
  // token in `platformData` ("desktop-startup-id", "activation-token"), as
  // org.freedesktop.Application's methods do; the plain ones are for callers that have none
  // and for earlier versions, and are taken as signals of their names too (what dbus-send
  // sends without --print-reply). A copy of the earliest version knows Reopen only.
 public slots:
  Q_SCRIPTABLE void Reopen();
  Q_SCRIPTABLE void Toggle();
  Q_SCRIPTABLE void Show(const QString& query);
  Q_SCRIPTABLE void OpenSettings();
  Q_SCRIPTABLE void Quit();
  Q_SCRIPTABLE void ReopenWith(const QVariantMap& platformData);
  Q_SCRIPTABLE void ToggleWith(const QVariantMap& platformData);
  Q_SCRIPTABLE void ShowWith(const QString& query, const QVariantMap& platformData);
  Q_SCRIPTABLE void OpenSettingsWith(const QVariantMap& platformData);

  // Not exported: the connection's own "Disconnected" signal, which no peer can send.
 private slots:
  void busDisconnected();

 private:
  void answer(LaunchRequest request);

  QDBusConnection bus_;
  std::function<void(const LaunchRequest&)> onRequest_;
  std::function<void()> onBusLost_;
  bool owned_ = false;
};

}  // namespace vesk
