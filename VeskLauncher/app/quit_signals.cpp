/*
 * Carries a signal into the event loop through a pipe, since a handler may call only
 * async-signal-safe functions; install() makes the pipe that connect() watches.
 */
#include "app/quit_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <QSocketNotifier>

namespace vesk::QuitSignals {
namespace {

int pipeFds[2] = {-1, -1};

void onSignal(int) {
  // The interrupted code may be about to read errno, which write() can change.
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] auto written = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

}  // namespace

void install() {
  // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining loop ends
  // once the pipe is empty.
  if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

void connect(QCoreApplication& application) {
  if (pipeFds[0] < 0) return;
  auto* notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [&application] {
    char bytes[64];
    while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
    application.quit();
  });
}

}  // namespace vesk::QuitSignals
