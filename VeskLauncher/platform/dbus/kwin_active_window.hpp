#pragma once
// The active window of KWin (KDE Plasma's compositor) and its application, which KWin tells no
// outside program on Wayland: a KWin script, loaded over the session bus, calls back into an
// object of this tracker on each activation with the window's id, desktop file name and
// resource names, matched to the installed desktop entries as an X11 window's are. Callbacks
// are taken from KWin's own bus name only. A window is activated by a second, one-line script
// that names it, loaded for each request under a name of its own: KWin deletes an unloaded
// script only once its event loop comes round, and refuses to load a name until then. The
// script files live in a private folder (0600)
// while the tracker lives; the scripts are unloaded when it ends. Nothing waits: KWin's answers
// arrive through the event loop. Main thread only.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include "platform/active_application.hpp"
#include "platform/change_observers.hpp"
#include "platform/gio/gio_desktop_entries.hpp"

namespace vesk {

// The active window as KWin's script reports it; an empty `id` says no window is active.
struct KWinWindowReport {
  std::string id;  // KWin's internal id of the window, stable while it lives
  std::string desktopFile;
  std::string resourceName;
  std::string resourceClass;
  bool operator==(const KWinWindowReport&) const = default;
};

// The number a window of KWin's goes by: nativeWindowFlag and 31 bits of its id's hash, the
// same for the same window at every report.
WindowId kwinWindowNumber(const std::string& id);

class KWinActiveWindow final : public QObject, protected QDBusContext, public ActiveApplicationTracker {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.VeskLauncher.KWinActiveWindow")
 public:
  static constexpr const char* kObjectPath = "/io/github/VeskLauncher/KWinActiveWindow";
  static constexpr const char* kPluginName = "io.github.VeskLauncher.activeWindow";
  // The start of each activation script's name, which goes on with the launcher's unique bus
  // name (no earlier run, whose script a crash may have left loaded, had it) and a count.
  static constexpr const char* kActivationPluginName = "io.github.VeskLauncher.activateWindow";
  // How many of the windows KWin last activated can be activated again by their number.
  static constexpr std::size_t kRememberedWindows = 64;

  // Registers the callback object on `bus` and asks KWin, once it is found on the bus, to load
  // and run the script, written into `scriptFolder`.
  KWinActiveWindow(QDBusConnection bus, std::filesystem::path scriptFolder, QObject* parent = nullptr);
  // Unloads the scripts (the one call that waits, for a second at most, after the event loop
  // has ended: a message only queued would be lost as the process exits).
  ~KWinActiveWindow() override;

  std::optional<ActiveApplication> current() const override;
  // Asks KWin to activate one of the windows it reported active, through a script that sets
  // KWin's active window (`workspace.activeClient` in KWin 5, `activeWindow` in Plasma 6).
  // Nothing for a window KWin never reported or has closed, or while no script of ours runs.
  void activate(WindowId window) override;
  Subscription onChange(std::function<void()> observer) override;
  // True unless the script cannot run: its object or file could not be made, or KWin refused
  // it (a new KWin is asked again); observers hear when that changes.
  bool tellsEveryApplication() const override { return !refused_; }

 public slots:
  // The callback of the script. Refused unless it comes from KWin's bus name, and when a value
  // is longer than an id or a name is (kMostTextLength).
  Q_SCRIPTABLE void Activated(const QString& id, const QString& desktopFile, const QString& resourceName,
                              const QString& resourceClass);

 private:
  void kwinOwnerChanged(const QString& owner);
  void loadScript();
  void loadScriptOnceNameFree(int checksLeft);
  void loadAndStartScript();
  void loadActivationScript(const std::string& id);
  void report(KWinWindowReport window);
  void setRefused(bool refused);

  QDBusConnection bus_;
  std::filesystem::path scriptFile_;
  std::filesystem::path activationFile_;
  QString kwin_;  // the unique bus name of KWin; empty while it is not on the bus
  bool loaded_ = false;
  bool refused_ = false;
  QString activationName_;  // the last script that activates a window; empty before the first
  int activationRequests_ = 0;
  KWinWindowReport active_;
  // The windows KWin activated, newest first, by number: KWin's ids of the last
  // kRememberedWindows distinct windows.
  std::deque<std::pair<WindowId, std::string>> reported_;
  mutable GioDesktopEntries entries_;
  ChangeObservers observers_;
};

}  // namespace vesk
