/*
 * Runs work on the thread of a Qt object for callers on other threads; perform() also waits until
 * the work reports that it is done. Queued work shares the gate, so it can still check it after
 * this object is gone. close() clears the context, which wakes the waiting callers and turns away
 * later calls and queued work that has not passed the gate.
 */
#include "services/main_thread_calls.hpp"

#include <QMetaObject>
#include <QObject>

namespace vesk {

MainThreadCalls::MainThreadCalls(QObject& context) : gate_(std::make_shared<Gate>()) { gate_->context = &context; }

bool MainThreadCalls::perform(Start start) {
  auto finished = std::make_shared<bool>(false);  // guarded by the gate's lock
  auto done = [gate = gate_, finished] {
    std::lock_guard lock(gate->lock);
    *finished = true;
    gate->changed.notify_all();
  };
  std::unique_lock lock(gate_->lock);
  if (gate_->context == nullptr) return false;
  queue([start = std::move(start), done = std::move(done)] { start(done); });
  // Waiting gives up the lock, which the queued work needs to pass the gate. On the context's own
  // thread this would block the very loop that runs the work.
  gate_->changed.wait(lock, [&] { return *finished || gate_->context == nullptr; });
  return *finished;
}

void MainThreadCalls::post(std::function<void()> work) {
  std::lock_guard lock(gate_->lock);
  if (gate_->context == nullptr) return;
  queue(std::move(work));
}

void MainThreadCalls::queue(std::function<void()> work) {
  QMetaObject::invokeMethod(
      gate_->context,
      [gate = gate_, work = std::move(work)] {
        {
          std::lock_guard lock(gate->lock);
          if (gate->context == nullptr) return;
        }
        // Run without the lock, because done() takes it.
        work();
      },
      Qt::QueuedConnection);
}

bool MainThreadCalls::whileOpen(const std::function<void()>& work) {
  // Held while the work runs, so close() cannot return in the middle of it.
  std::lock_guard lock(gate_->lock);
  if (gate_->context == nullptr) return false;
  work();
  return true;
}

void MainThreadCalls::close() {
  std::lock_guard lock(gate_->lock);
  gate_->context = nullptr;
  gate_->changed.notify_all();
}

}  // namespace vesk
