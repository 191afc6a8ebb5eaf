#pragma once
// One running application per session: the first start owns a name of its own on the session
// bus and answers there; a later start finds the name taken, hands the owner its request
// (reopen, toggle, show, settings, quit) and ends. Main thread only.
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

  // The bus methods, one per request; a copy of an earlier version knows Reopen only.
 public slots:
  Q_SCRIPTABLE void Reopen();
  Q_SCRIPTABLE void Toggle();
  Q_SCRIPTABLE void Show(const QString& query);
  Q_SCRIPTABLE void OpenSettings();
  Q_SCRIPTABLE void Quit();

 private:
  void answer(LaunchRequest request);

  QDBusConnection bus_;
  std::function<void(const LaunchRequest&)> onRequest_;
  bool owned_ = false;
};

// Hands `request` to the process that owns the name; false when none answered.
bool askRunningCopy(const LaunchRequest& request, QDBusConnection bus = QDBusConnection::sessionBus());

}  // namespace vesk
