// The tray application's entry, which the program users run (front_main.cpp) becomes when no
// copy runs: one per session (a copy started meanwhile hands its request to the running one and
// ends) and one per data folder (a second start on it, without a bus to hand over on, says so
// and ends), no window keeps it alive, Quit, a termination signal or the loss of the session
// bus ends it, and every store is written on the way out; the rest of the end is bounded
// (end_deadline.hpp). In a Wayland session with Xwayland the windows run through Xwayland.
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>

#include "app/app_delegate.hpp"
#include "app/command_line.hpp"
#include "app/desktop_services.hpp"
#include "app/end_deadline.hpp"
#include "app/instance_lock.hpp"
#include "app/launcher_command.hpp"
#include "app/qt_arguments.hpp"
#include "app/quit_signals.hpp"
#include "app/reopen_service.hpp"
#include "app/request_listener.hpp"
#include "app/request_socket.hpp"
#include "app/running_copy.hpp"
#include "app/status_item.hpp"
#include "foundation/data_folder.hpp"
#include "foundation/standard_error.hpp"
#include "platform/activation_token.hpp"
#include "platform/dbus/dbus_status_notifier_item.hpp"
#include "platform/dbus/status_notifier_watch.hpp"
#include "platform/display_session.hpp"
#include "platform/notice_text.hpp"
#include "platform/program_folders.hpp"
#include "platform/qt/qt_alerts.hpp"
#include "platform/x11/x11_connection.hpp"
#include "platform/xdg/trash_emptying_child.hpp"
#include "ui/vesk_logo_view.hpp"

namespace {

// Qt closes the asking connection in a thread of its own, after askRunningCopyFirst has
// returned: a start that ends having asked ends at once, so that the close does not race the
// program's static destructors.
[[noreturn]] void endNow(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

// --quit that the program users run could not hand over through the running copy's socket:
// the copy is asked on the session bus, with no window and no display. Quitting starts nothing.
[[noreturn]] void askToQuit(int argc, char** argv, const vesk::LaunchRequest& request) {
  int bareArgc = argc > 0 ? 1 : 0;
  QCoreApplication bare(bareArgc, argv);
  switch (vesk::askRunningCopyFirst(request)) {
    case vesk::RunningCopyAnswer::answered:
    case vesk::RunningCopyAnswer::nobody: endNow(0);
    case vesk::RunningCopyAnswer::silent:
      vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
      endNow(1);
    case vesk::RunningCopyAnswer::noBus:
      vesk::printErrorLine("Vesk Launcher: there is no session bus, so no running copy can be reached");
      endNow(1);
  }
  endNow(1);
}

// Later starts reach this copy through the request socket (request_socket.hpp) from now on;
// nothing when the session has no runtime folder, and a line on standard error when the
// socket cannot be made: they then reach it on the session bus alone.
std::unique_ptr<vesk::RequestListener> listenForLaterStarts(std::function<void(const vesk::LaunchRequest&)> onRequest) {
  const auto socket = vesk::requestSocketOfThisSession(vesk::Paths::usualDataDirectory());
  if (!socket) return nullptr;
  auto listening = vesk::RequestListener::listen(*socket, std::move(onRequest));
  if (auto* error = std::get_if<vesk::ListenError>(&listening)) {
    vesk::printErrorLine(vesk::launcherErrorLine(error->message));
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<vesk::RequestListener>>(listening));
}

// Qt ends the process with an abort when its platform plugin is there but cannot start (no X
// server or compositor it can reach). While the QApplication is made, such an end is said in
// a line of ours and the program ends with status 1; Qt's other messages go out as Qt words them.
// Qt's own messages go out as every other line on standard error does: escaped, since they may
// quote a file name or what a bus peer said.
void qtMessageEscaped(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  vesk::printErrorLine(qFormatLogMessage(type, context, message).toStdString());
}

void platformCannotStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qtMessageEscaped(type, context, message);
    return;
  }
  // Qt's own last words suggest reinstalling, which is never the cure here; its warnings above
  // say what it could not reach.
  vesk::printErrorLine(
      "VeskLauncher: Qt could not start its platform: is the X server or Wayland compositor it needs running?");
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  // A child this program started to empty the Trash: a fresh process, nothing of Qt made yet.
  if (const auto status = vesk::xdg::runAsTrashChildIfAsked(argc, argv)) return *status;
  auto line = vesk::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (auto status = vesk::printWhatWasAsked(line)) return *status;
  // A platform Qt has no plugin for is a wrong use, refused before Qt aborts on it.
  if (line.platform) {
    const auto folders = vesk::qtPlatformPluginFolders(vesk::thisExecutable().parent_path());
    if (auto missing = vesk::missingQtPlatform(*line.platform, vesk::qtPlatformsIn(folders), folders)) {
      vesk::printErrorLine("VeskLauncher: " + *missing);
      return 2;
    }
  }
  line.request.activation = vesk::ActivationToken::ofThisProcess();
  if (line.request.kind == vesk::LaunchRequest::Kind::quit) askToQuit(argc, argv, line.request);

  const auto environment = vesk::SessionEnvironment::ofThisProcess();
  const vesk::SessionKind session = vesk::sessionKindOf(environment);
  const std::string cannot = vesk::whatCannotWork(session, vesk::commandOfThisProgram());
  if (!cannot.empty()) vesk::printErrorLine(vesk::launcherErrorLine(cannot));
  if (session == vesk::SessionKind::noDisplay && !line.platform && !environment.qtPlatform) return 1;
  // Qt is given the program's name and the platform to run the windows on, as arguments:
  // what the launcher starts inherits no choice of ours.
  std::vector<std::string> qtArguments =
      vesk::qtArgumentsFor(argc > 0 ? argv[0] : "VeskLauncher", line.platform, environment);
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());

  vesk::QuitSignals::install();
  // The session bus is reached and the name claimed on a thread of their own while Qt sets up
  // its platform: their round trips no longer come before the tray icon. The service answers
  // on this thread, once the event loop runs.
  vesk::AppDelegate* running = nullptr;
  vesk::ReopenService reopen;
  struct OnTheBus {
    vesk::ReopenService::Claim claim;
    // Whether the StatusNotifier watcher's name had an owner as the name was claimed;
    // nothing without a bus to ask.
    std::optional<bool> watcher;
  };
  auto claiming = std::async(std::launch::async, [&reopen, &running] {
    const auto claim = reopen.claim(
        QDBusConnection::sessionBus(),
        [&running](const vesk::LaunchRequest& request) {
          if (running) running->handleRequest(request);
        },
        // Qt cannot connect to the bus again; a copy no later start, tray or shortcut reaches
        // would linger unseen, so it ends, and the next start runs on the new bus.
        [] {
          vesk::printErrorLine(
              "Vesk Launcher: the session bus ended or dropped the launcher, so it saves everything and quits, "
              "as no later start, tray or shortcut could reach it any more.");
          QCoreApplication::quit();
        });
    // Asked here, beside Qt's start, rather than by the tray icon once the event loop runs,
    // after the whole start: Qt's icon is made only where no watcher is.
    const auto bus = QDBusConnection::sessionBus();
    std::optional<bool> watcher;
    if (claim == vesk::ReopenService::Claim::owned && bus.interface()) {
      const auto registered = bus.interface()->isServiceRegistered(vesk::StatusNotifierWatch::kService);
      if (registered.isValid()) watcher = registered.value();
    }
    return OnTheBus{claim, watcher};
  });
  qInstallMessageHandler(platformCannotStart);
  QApplication application(qtArgc, qtArgv.data());
  qInstallMessageHandler(qtMessageEscaped);
  QApplication::setApplicationName("Vesk Launcher");
  QApplication::setDesktopFileName(vesk::kDesktopFileID);
  QApplication::setQuitOnLastWindowClosed(false);

  const OnTheBus onTheBus = claiming.get();
  const vesk::ReopenService::Claim claim = onTheBus.claim;
  // Another copy runs: it was started since the program users run asked, or this one was
  // started directly.
  if (claim == vesk::ReopenService::Claim::taken) {
    if (vesk::askRunningCopy(line.request) == vesk::RunningCopyAnswer::answered) return 0;
    vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
    return 1;
  }
  vesk::QuitSignals::connect(application);

  vesk::Paths::DataFolderChoice data = vesk::Paths::chooseDataDirectory();
  vesk::QtAlerts alerts;
  // Only a plain start waits for the user to read why it ends: a --toggle bound to a key
  // must never hang.
  auto instance =
      vesk::claimDataFolder(data.folder, alerts,
                            line.request.kind == vesk::LaunchRequest::Kind::reopen ? vesk::SayTaken::inAMessageToo
                                                                                   : vesk::SayTaken::onStandardError);
  if (!instance) return 1;
  // The tray icon goes up before the desktop's services are made: what they start (bus
  // calls, the display connections of the input and clipboard services) would otherwise
  // come first on the bus and the X server, ahead of the icon the user waits for.
  vesk::DBusStatusNotifierItem busItem;
  vesk::StatusItem statusItem(vesk::x11::flushQtConnection, busItem);
  if (onTheBus.watcher == false) statusItem.noWatcherAtStart();
  vesk::AppDelegate::putUpTrayIcon(statusItem, data.folder);
  // A start that asks for a window reads the fonts the window needs on a thread of its own
  // meanwhile; the database is Qt's, shared and guarded. A start into the tray reads them
  // when the panel is first shown.
  std::future<void> fontsRead;
  if (line.request.kind != vesk::LaunchRequest::Kind::reopen)
    fontsRead = std::async(std::launch::async, [] { QFontDatabase::families(); });
  // The windows' icon, drawn from the logo, is needed once the first window shows.
  QApplication::setWindowIcon(vesk::veskLogoIcon());
  vesk::DesktopServices desktop(data, statusItem);
  vesk::AppDelegate delegate(desktop.services(), statusItem);
  running = &delegate;
  auto listener = listenForLaterStarts([&running](const vesk::LaunchRequest& request) {
    if (running) running->handleRequest(request);
  });
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
  delegate.applicationDidFinishLaunching();
  // The first copy does itself what a later start would have asked of it, once the event loop
  // runs. A start into the tray starts the services that work in the background at once; one
  // that asks for a window starts them once the window has the keyboard (or a second has gone
  // by), so that what they do on their first turns does not come before it.
  if (line.request.kind == vesk::LaunchRequest::Kind::reopen) {
    delegate.startServices();
  } else {
    QMetaObject::invokeMethod(
        &application,
        [&application, &delegate, request = line.request] {
          const auto startServices = [&application, &delegate] {
            QTimer::singleShot(0, &application, [&delegate] { delegate.startServices(); });
          };
          QObject::connect(
              &application, &QGuiApplication::applicationStateChanged, &application,
              [startServices](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) startServices();
              },
              Qt::SingleShotConnection);
          QTimer::singleShot(std::chrono::seconds(1), &application, startServices);
          delegate.handleRequest(request);
        },
        Qt::QueuedConnection);
  }
  const int status = QApplication::exec();
  running = nullptr;
  // The stores were written as the loop ended. What a next start needs is let go of first:
  // the icon and windows go, the socket and then the name (a start that finds the name free
  // finds no socket either), then the data folder's lock, as nothing writes the stores any
  // more; the rest of the end is bounded, as a worker may be stuck where no end reaches it.
  statusItem.remove();
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  listener.reset();
  reopen.release();
  instance.reset();
  vesk::boundTheEnd(vesk::kOrderlyEndBound, status);
  return status;
}
