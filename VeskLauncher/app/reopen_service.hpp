#pragma once
// One running application per session: the first start owns a name of its own on the session
// bus and answers there; a later start hands the owner its request (reopen, toggle, show,
// settings, quit), with the activation token its launcher gave it, and ends. Main thread only.
#include <functional>

#include <QDBusConnection>
#include <QObject>

#include "app/command_line.hpp"

namespace vesk {

inline constexpr const char* kReopenServiceName = "io.github.VeskLauncher";
inline constexpr const char* kReopenObjectPath = "/io/github/VeskLauncher";
inline constexpr const char* kReopenInterface = "io.github.VeskLauncher.Application";

class ReopenService final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.VeskLauncher.Application")

 public:
  enum class Claim {
    owned,       // this process answers requests now
    taken,       // another process owns the name
    unavailable  // no session bus: nothing to own, nothing to ask
  };

  explicit ReopenService(QDBusConnection bus = QDBusConnection::sessionBus());
  ~ReopenService() override;

  // Takes the name and starts answering with `onRequest`.
  Claim claim(std::function<void(const LaunchRequest&)> onRequest);

  // The bus methods, one per request. The "With" forms carry the asking process's activation
  // token in `platformData` ("desktop-startup-id", "activation-token"), as
  // org.freedesktop.Application's methods do; the plain ones are for callers that have none
  // and for earlier versions. A copy of the earliest version knows Reopen only.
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

 private:
  void answer(LaunchRequest request);

  QDBusConnection bus_;
  std::function<void(const LaunchRequest&)> onRequest_;
  bool owned_ = false;
};

enum class RunningCopyAnswer {
  answered,  // the running copy took the request
  nobody,    // no process owns the name
  silent,    // a process owns the name but did not answer
  noBus      // there is no session bus to ask on
};

// Hands `request` to the process that owns the name, on `bus`.
RunningCopyAnswer askRunningCopy(const LaunchRequest& request, QDBusConnection bus = QDBusConnection::sessionBus());

// The same, on a bus connection of its own that is closed again before it returns, so that a
// QApplication made afterwards starts with the session bus untouched. Needs a
// QCoreApplication; this is how a start asks before any window or display connection exists.
RunningCopyAnswer askRunningCopyFirst(const LaunchRequest& request);

}  // namespace vesk
