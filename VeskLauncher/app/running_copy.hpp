#pragma once
// Asking the running copy of the application: a later start hands it its request (reopen,
// toggle, show, settings, quit) on the session bus, with the activation token its launcher
// gave it. Used by the program users run before anything else starts, so it needs QtCore and
// QtDBus only. Main thread only.
#include <QDBusConnection>

#include "app/command_line.hpp"

namespace vesk {

// Where the running copy answers.
inline constexpr const char* kReopenServiceName = "io.github.VeskLauncher";
inline constexpr const char* kReopenObjectPath = "/io/github/VeskLauncher";
inline constexpr const char* kReopenInterface = "io.github.VeskLauncher.Application";

// org.freedesktop.Application's names for the activation tokens in a request's platform data.
inline constexpr const char* kStartupIdKey = "desktop-startup-id";
inline constexpr const char* kActivationTokenKey = "activation-token";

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
