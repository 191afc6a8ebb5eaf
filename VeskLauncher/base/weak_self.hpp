#pragma once
// How work handed to a scheduler, a service or a window finds its owner gone: the owner keeps
// one WeakSelf member and hands out guard(work); the guarded work runs with the owner while
// it exists and does nothing once it is gone. Main thread only: the owner ends on the thread
// the work runs on.
#include <memory>
#include <type_traits>
#include <utility>

namespace vesk {

template <class Owner>
class WeakSelf {
 public:
  explicit WeakSelf(Owner* owner) : owner_(std::make_shared<Owner*>(owner)) {}
  WeakSelf(const WeakSelf&) = delete;
  WeakSelf& operator=(const WeakSelf&) = delete;

  // `work(Owner&, arguments…)` as a callable of the arguments alone, run only while the owner
  // exists; once it is gone the call does nothing and gives the result type's empty value.
  template <class Work>
  auto guard(Work work) const {
    return [owner = std::weak_ptr<Owner*>(owner_), work = std::move(work)](auto&&... arguments) {
      using Result = decltype(work(std::declval<Owner&>(), std::forward<decltype(arguments)>(arguments)...));
      if (auto alive = owner.lock()) return work(**alive, std::forward<decltype(arguments)>(arguments)...);
      if constexpr (!std::is_void_v<Result>) return Result{};
    };
  }

  // Ends every guarded work now rather than when this member goes: for an owner whose own
  // teardown could let some run.
  void forget() { owner_.reset(); }

 private:
  std::shared_ptr<Owner*> owner_;
};

}  // namespace vesk
