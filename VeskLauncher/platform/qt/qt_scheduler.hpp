#pragma once
// The scheduler of the running application: Qt timers on the main thread's event loop.
#include <map>
#include <memory>

#include <QTimer>

#include "platform/scheduler.hpp"

namespace vesk {

class QtScheduler final : public Scheduler {
 public:
  QtScheduler() = default;
  ~QtScheduler() override;

  Token after(std::chrono::milliseconds delay, Work work) override;
  Token every(std::chrono::milliseconds interval, Work work) override;
  void cancel(Token token) override;
  Date now() const override { return Date::now(); }

 private:
  Token start(std::chrono::milliseconds delay, bool repeating, Work work);

  Token next_ = 1;
  std::map<Token, std::unique_ptr<QTimer>> timers_;
};

}  // namespace vesk
