#pragma once
// A value that announces its changes: every assignment (equal or not) is delivered to the
// subscribers, and a new subscriber gets the current value at once. A subscription lasts
// as long as the Subscription object the caller keeps. The value is copied only when it
// changes while a snapshot of it is held (share(), or a delivery). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vesk {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }

 private:
  std::function<void()> cancel_;
};

template <class T>
class Published {
 public:
  using Observer = std::function<void(const T&)>;

  explicit Published(T initial = T{}) : value_(std::make_shared<T>(std::move(initial))) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  const T& get() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

  // The value as it is now, kept as it is while the value goes on changing; it costs no
  // copy until the value next changes.
  std::shared_ptr<const T> share() const { return value_; }

  // One change: the whole value.
  void set(T value) {
    if (isShared()) {
      value_ = std::make_shared<T>(std::move(value));
    } else {
      *value_ = std::move(value);
    }
    deliver();
  }
  // One change: whatever `edit` does to the value.
  template <class Edit>
  void modify(Edit&& edit) {
    if (isShared()) value_ = std::make_shared<T>(std::as_const(*value_));
    std::forward<Edit>(edit)(*value_);
    deliver();
  }

  [[nodiscard]] Subscription subscribe(Observer observer) {
    auto id = nextId_++;
    auto shared = std::make_shared<Observer>(std::move(observer));
    observers_->emplace_back(id, shared);
    (*shared)(*value_);
    std::weak_ptr<List> list = observers_;
    return Subscription([list, id] {
      if (auto alive = list.lock()) std::erase_if(*alive, [id](const auto& entry) { return entry.first == id; });
    });
  }

 private:
  using List = std::vector<std::pair<std::uint64_t, std::shared_ptr<Observer>>>;

  bool isShared() const { return value_.use_count() > 1; }

  // Every observer sees the changes in the order they were made: a change made while
  // another is delivered waits until that delivery is complete, and changes a copy.
  void deliver() {
    if (!delivering_ && observers_->empty()) return;
    pending_.push_back(value_);
    if (delivering_) return;
    delivering_ = true;
    while (!pending_.empty()) {
      const std::shared_ptr<const T> delivered = std::move(pending_.front());
      pending_.erase(pending_.begin());
      auto current = *observers_;
      for (auto& [id, observer] : current) (*observer)(*delivered);
    }
    delivering_ = false;
  }

  std::shared_ptr<T> value_;
  std::vector<std::shared_ptr<const T>> pending_;
  bool delivering_ = false;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<List> observers_ = std::make_shared<List>();
};

}  // namespace vesk
