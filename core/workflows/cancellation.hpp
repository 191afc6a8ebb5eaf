#pragma once
// A flag one thread raises to stop work that runs on another: a script run given one ends
// its process group as soon as it is raised. Any member may be called from any thread; the
// flag never goes down again.
#include <atomic>

namespace vesk {

class Cancellation {
 public:
  Cancellation();
  ~Cancellation();
  Cancellation(const Cancellation&) = delete;
  Cancellation& operator=(const Cancellation&) = delete;

  void cancel();
  bool isCancelled() const { return cancelled_.load(); }
  // A descriptor that becomes readable once the flag is raised, for poll(); -1 when the
  // system gave none, and then waiters look at isCancelled() now and then.
  int waitHandle() const { return eventFd_; }

 private:
  std::atomic<bool> cancelled_{false};
  int eventFd_ = -1;
};

}  // namespace vesk
