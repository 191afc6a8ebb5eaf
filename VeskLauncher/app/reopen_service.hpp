#pragma once
// One running application per session: the first start owns a name of its own on the session
// bus and answers Reopen there; a later start finds the name taken, asks the owner to reopen
// (it shows the launcher) and ends. Main thread only.
#include <functional>

#include <QDBusConnection>
#include <QObject>

namespace vesk {

inline constexpr const char* kReopenServiceName = "io.github.VeskLauncher";
inline constexpr const char* kReopenObjectPath = "/io/github/VeskLauncher";
inline constexpr const char* kReopenInterface = "io.github.VeskLauncher.Application";

class ReopenService final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.VeskLauncher.Application")

 public:
  enum class Claim {
    owned,       // this process answers reopen requests now
    taken,       // another process owns the name
    unavailable  // no session bus: nothing to own, nothing to ask
  };

  explicit ReopenService(QDBusConnection bus = QDBusConnection::sessionBus());
  ~ReopenService() override;

  // Takes the name and starts answering with `onReopen`.
  Claim claim(std::function<void()> onReopen);

 public slots:
  Q_SCRIPTABLE void Reopen();

 private:
  QDBusConnection bus_;
  std::function<void()> onReopen_;
  bool owned_ = false;
};

// Asks the process that owns the name to reopen; false when none answered.
bool askRunningInstanceToReopen(QDBusConnection bus = QDBusConnection::sessionBus());

}  // namespace vesk
