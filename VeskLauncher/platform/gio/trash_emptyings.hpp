#pragma once
// The Trash emptyings under way, each on a thread of its own, their outcomes told on the main
// thread. An emptying can be stuck in the file system for good (a statx on a dead network share
// never answers), so this never waits for one beyond a moment: when it goes, it asks each to
// stop, waits that moment, and lets those still running go on alone, owning all they use,
// their outcomes told to no one. Main thread only.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/workspace.hpp"

namespace vesk {

class TrashEmptyings {
 public:
  using Work = std::function<std::vector<TrashProblem>(std::stop_token)>;
  using Done = std::function<void(std::vector<TrashProblem>)>;

  TrashEmptyings();
  ~TrashEmptyings();
  TrashEmptyings(const TrashEmptyings&) = delete;
  TrashEmptyings& operator=(const TrashEmptyings&) = delete;

  // Runs `work` on a thread of its own; `done` is called on the main thread with what it
  // returns, unless this has gone by then. `work` must own what it uses.
  void start(Work work, Done done);

  // How long going waits for the emptyings to stop once asked: one that is between two files
  // stops at once, one stuck in the file system not at all.
  static constexpr std::chrono::milliseconds patience{500};

 private:
  struct Mailbox;   // where outcomes reach the main thread; closed when this goes
  struct Progress;  // one emptying's stop and its end, shared with its thread

  struct Running {
    std::shared_ptr<Progress> progress;
    std::thread thread;
  };

  // The emptying numbered `number` has told its outcome: its thread ends now.
  void ended(int number);

  std::shared_ptr<Mailbox> mailbox_;
  std::map<int, Running> running_;
  int nextNumber_ = 0;
};

}  // namespace vesk
