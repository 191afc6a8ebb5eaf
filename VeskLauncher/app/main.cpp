// The tray application's entry: one per session (a second start brings the running one's
// launcher forward and ends), no window keeps it alive, Quit or a termination signal ends
// it, and every store is written on the way out.
#include <QApplication>

#include "app/app_delegate.hpp"
#include "app/desktop_services.hpp"
#include "app/quit_signals.hpp"
#include "app/reopen_service.hpp"
#include "foundation/standard_error.hpp"
#include "ui/vesk_logo_view.hpp"

int main(int argc, char** argv) {
  vesk::QuitSignals::install();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Vesk Launcher");
  QApplication::setDesktopFileName(vesk::kApplicationID);
  QApplication::setWindowIcon(vesk::veskLogoIcon());
  QApplication::setQuitOnLastWindowClosed(false);

  vesk::AppDelegate* running = nullptr;
  vesk::ReopenService reopen;
  auto claim = reopen.claim([&running] {
    if (running) running->applicationShouldHandleReopen();
  });
  if (claim == vesk::ReopenService::Claim::taken) {
    if (vesk::askRunningInstanceToReopen()) return 0;
    vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
    return 1;
  }
  vesk::QuitSignals::connect(application);

  vesk::DesktopServices desktop;
  vesk::AppDelegate delegate(desktop.services());
  running = &delegate;
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
  delegate.applicationDidFinishLaunching();
  int status = QApplication::exec();
  running = nullptr;
  return status;
}
