#pragma once
// Keeps a widget showing a published value of the model: `refresh` runs now and after every
// change, for as long as `owner` lives. Controls refresh with their signals blocked, so
// showing a value never writes it back. Main thread only.
#include <functional>
#include <utility>

#include <QObject>

namespace vesk {

// Holds a subscription as a child of its owner, so that it ends with the owner.
template <class Subscription>
class SubscriptionHolder final : public QObject {
 public:
  SubscriptionHolder(QObject& owner, Subscription subscription)
      : QObject(&owner), subscription_(std::move(subscription)) {}

 private:
  Subscription subscription_;
};

// `value` is a published value (Published<T> of the model): subscribe(observer) calls the
// observer now and on every change, for as long as the subscription it returns is kept.
template <class Source>
void followPublished(QObject& owner, Source& value, std::function<void()> refresh) {
  auto subscription = value.subscribe([refresh = std::move(refresh)](const auto&) { refresh(); });
  new SubscriptionHolder<decltype(subscription)>(owner, std::move(subscription));
}

}  // namespace vesk
