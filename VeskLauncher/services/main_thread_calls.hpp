#pragma once
// Lets worker threads have work done on the main thread, and wait for it, until the main
// thread closes the calls: from then on waiting workers return at once and nothing more
// reaches the main thread. Shared by the workers and their owner; perform() and whileOpen()
// from any thread but the main one (a wait there would never end), close() on the main thread.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace vesk {

class MainThreadCalls {
 public:
  // Work handed to the main thread; it calls `done` once it has finished, there and then or
  // later from a callback of its own on the main thread.
  using Start = std::function<void(std::function<void()> done)>;

  // `context` lives on the main thread and stays until close().
  explicit MainThreadCalls(QObject& context);

  // Runs `start` on the main thread and waits until it calls `done`. False when the calls
  // were closed before it finished (the work may then not have run at all).
  bool perform(Start start);
  // Queues `work` for the main thread without waiting; it is dropped if the calls close first.
  void post(std::function<void()> work);
  // Runs `work` on the calling thread unless the calls are closed; close() waits for it.
  bool whileOpen(const std::function<void()>& work);

  // Wakes every waiting worker and turns every later call into nothing.
  void close();

 private:
  // With the gate's lock held and the calls open: `work` on the main thread, unless the
  // calls are closed by the time it comes up.
  void queue(std::function<void()> work);

  struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    QObject* context;  // null once closed
  };
  std::shared_ptr<Gate> gate_;
};

}  // namespace vesk
