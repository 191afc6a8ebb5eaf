// The tray application's entry: no window keeps it alive, Quit or a termination signal ends
// it, and every store is written on the way out.
#include <QApplication>

#include "app/app_delegate.hpp"
#include "app/quit_signals.hpp"

int main(int argc, char** argv) {
  vesk::QuitSignals::install();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Vesk Launcher");
  QApplication::setQuitOnLastWindowClosed(false);
  vesk::QuitSignals::connect(application);

  vesk::AppDelegate delegate;
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
  delegate.applicationDidFinishLaunching();
  return QApplication::exec();
}
