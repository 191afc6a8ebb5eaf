#pragma once
// Runs the Qt event loop until a condition holds or the time is up; says whether it held.
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vesk::testing {

inline bool runUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// Runs the event loop for a while: for checks that something did not happen.
inline void runFor(int milliseconds) {
  runUntil([] { return false; }, milliseconds);
}

}  // namespace vesk::testing
