#pragma once
// What emptying one trash folder could not delete, as the Trash's notice tells it: the first
// problems, then how many more there were. However many names a folder (or a share whose
// listing never ends) gives, the list stays that short. One emptying's; not shared.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/workspace.hpp"

namespace vesk::xdg {

class TrashProblemList {
 public:
  // A notice shows a few; the rest is a count.
  static constexpr std::size_t mostListed = 100;

  void add(TrashProblem problem) {
    if (listed_.size() < mostListed) {
      listed_.push_back(std::move(problem));
    } else {
      ++unlisted_;
    }
  }

  // The problems listed, and one more that counts those that were not.
  std::vector<TrashProblem> taken() && {
    if (unlisted_ > 0) listed_.push_back({.unlisted = unlisted_});
    return std::move(listed_);
  }

 private:
  std::vector<TrashProblem> listed_;
  std::size_t unlisted_ = 0;
};

}  // namespace vesk::xdg
