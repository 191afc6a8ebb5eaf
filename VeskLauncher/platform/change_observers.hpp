#pragma once
// Callbacks without arguments that stay registered while their Subscription lives; for
// platform classes that announce changes. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/published.hpp"

namespace vesk {

class ChangeObservers {
 public:
  [[nodiscard]] Subscription add(std::function<void()> observer) {
    auto id = nextID_++;
    observers_->emplace(id, std::move(observer));
    std::weak_ptr<List> observers = observers_;
    return Subscription([observers, id] {
      if (auto alive = observers.lock()) alive->erase(id);
    });
  }

  // Tells every observer; one that leaves while others are told is not called after.
  void notify() {
    auto observers = *observers_;
    for (auto& [id, observer] : observers) {
      if (observers_->contains(id)) observer();
    }
  }

 private:
  using List = std::map<std::uint64_t, std::function<void()>>;
  std::uint64_t nextID_ = 1;
  std::shared_ptr<List> observers_ = std::make_shared<List>();
};

}  // namespace vesk
