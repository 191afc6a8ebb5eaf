/*
 * Keeps one QTimer per token in timers_. A one-shot timer leaves the map when it fires, a
 * repeating one stays until cancel() or the scheduler's end. Tokens count up from 1, so a spent
 * one finds nothing.
 */
#include "platform/qt/qt_scheduler.hpp"

namespace vesk {

QtScheduler::~QtScheduler() = default;

Scheduler::Token QtScheduler::after(std::chrono::milliseconds delay, Work work) {
  return start(delay, false, std::move(work));
}

Scheduler::Token QtScheduler::every(std::chrono::milliseconds interval, Work work) {
  return start(interval, true, std::move(work));
}

Scheduler::Token QtScheduler::start(std::chrono::milliseconds delay, bool repeating, Work work) {
  Token token = next_++;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(!repeating);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, token, repeating, work = std::move(work)] {
    if (!repeating) {
      // The timer goes before the work runs, so the work may schedule and cancel freely.
      auto found = timers_.find(token);
      if (found == timers_.end()) return;
      // The timer owns this running lambda, `work` included, so deleting it here would destroy the
      // closure in use; deleteLater() waits for the event loop.
      found->second.release()->deleteLater();
      timers_.erase(found);
    }
    work();
  });
  timer->start(delay);
  timers_.emplace(token, std::move(timer));
  return token;
}

void QtScheduler::cancel(Token token) {
  auto found = timers_.find(token);
  if (found == timers_.end()) return;
  // The work may cancel its own repeating timer, so the timer stops now but is deleted only later.
  found->second->stop();
  found->second.release()->deleteLater();
  timers_.erase(found);
}

}  // namespace vesk
