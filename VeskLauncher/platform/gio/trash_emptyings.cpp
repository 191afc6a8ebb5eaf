#include "platform/gio/trash_emptyings.hpp"

#include <condition_variable>
#include <mutex>
#include <utility>

#include <QMetaObject>
#include <QObject>

namespace vesk {

struct TrashEmptyings::Mailbox {
  std::mutex mutex;
  // Posted to from any thread while it is open; the main thread's, so what is posted runs there.
  std::unique_ptr<QObject> receiver = std::make_unique<QObject>();

  // Runs `told` on the main thread unless the mailbox is closed (then, or once it closes, it is
  // dropped).
  void post(std::function<void()> told) {
    const std::lock_guard lock(mutex);
    if (receiver) QMetaObject::invokeMethod(receiver.get(), std::move(told), Qt::QueuedConnection);
  }
  void close() {
    const std::lock_guard lock(mutex);
    receiver.reset();  // what was posted and not yet run goes with it
  }
};

struct TrashEmptyings::Progress {
  std::stop_source stop;
  std::mutex mutex;
  std::condition_variable endedSignal;
  bool over = false;  // the thread has nothing left to do

  void end() {
    {
      const std::lock_guard lock(mutex);
      over = true;
    }
    endedSignal.notify_all();
  }
  bool endsBy(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    return endedSignal.wait_until(lock, deadline, [this] { return over; });
  }
};

TrashEmptyings::TrashEmptyings() : mailbox_(std::make_shared<Mailbox>()) {}

TrashEmptyings::~TrashEmptyings() {
  mailbox_->close();
  for (auto& [number, running] : running_) running.progress->stop.request_stop();
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (auto& [number, running] : running_) {
    if (running.progress->endsBy(deadline)) {
      running.thread.join();
    } else {
      running.thread.detach();
    }
  }
}

void TrashEmptyings::start(Work work, Done done) {
  const int number = nextNumber_++;
  auto progress = std::make_shared<Progress>();
  std::thread thread([this, number, progress, mailbox = mailbox_, work = std::move(work), done = std::move(done)] {
    auto problems = work(progress->stop.get_token());
    // Runs only while the mailbox is open, so while this object is there.
    mailbox->post([this, number, problems = std::move(problems), done = std::move(done)]() mutable {
      ended(number);
      done(std::move(problems));
    });
    progress->end();
  });
  running_.emplace(number, Running{std::move(progress), std::move(thread)});
}

void TrashEmptyings::ended(int number) {
  const auto running = running_.find(number);
  if (running == running_.end()) return;
  running->second.thread.join();  // it has posted, so it is at its end
  running_.erase(running);
}

}  // namespace vesk
