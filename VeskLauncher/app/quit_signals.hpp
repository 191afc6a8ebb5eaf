#pragma once
// SIGTERM, SIGHUP and SIGINT end the application the way Quit does, so every store is
// written (a session logout sends SIGTERM). The handler only writes a byte to a pipe that
// the event loop reads. install() comes first in main(): a signal that arrives while the
// application starts is kept until the loop runs.
#include <QCoreApplication>

namespace vesk::QuitSignals {

void install();
// Quits `application` when one of the signals arrives; needs install() first.
void connect(QCoreApplication& application);

}  // namespace vesk::QuitSignals
