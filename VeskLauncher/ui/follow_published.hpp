#pragma once
// Keeps a widget showing a published value of the model: `refresh` runs now and after every
// change, for as long as `owner` lives. Controls refresh with their signals blocked, so
// showing a value never writes it back. Main thread only.
#include <functional>

#include <QObject>

#include "base/published.hpp"

namespace vesk {

// Holds a subscription as a child of its owner, so that it ends with the owner.
class SubscriptionHolder final : public QObject {
 public:
  SubscriptionHolder(QObject& owner, Subscription subscription)
      : QObject(&owner), subscription_(std::move(subscription)) {}

 private:
  Subscription subscription_;
};

template <class T>
void followPublished(QObject& owner, Published<T>& value, std::function<void()> refresh) {
  new SubscriptionHolder(owner, value.subscribe([refresh = std::move(refresh)](const T&) { refresh(); }));
}

}  // namespace vesk
