#pragma once
// Operators for the change pipelines over Published values. Each wraps the step after it
// and returns the observer for the step before, so a pipeline reads inside out:
//   settings.subscribe(dropFirst<AppSettings>(debounce<AppSettings>(scheduler, 400ms, save)))
// Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/scheduler.hpp"

namespace vesk::pipeline {

template <class T>
using Step = std::function<void(const T&)>;

// Lets everything through but the first value (the one a new subscription is handed).
template <class T>
Step<T> dropFirst(Step<T> next) {
  return [next = std::move(next), first = true](const T& value) mutable {
    if (std::exchange(first, false)) return;
    next(value);
  };
}

// Lets a value through only when it differs from the last one let through.
template <class T>
Step<T> removeDuplicates(Step<T> next) {
  return [next = std::move(next), last = std::optional<T>()](const T& value) mutable {
    if (last && *last == value) return;
    last = value;
    next(value);
  };
}

template <class From, class To>
Step<From> map(std::function<To(const From&)> transform, Step<To> next) {
  return [transform = std::move(transform), next = std::move(next)](const From& value) { next(transform(value)); };
}

// The changes after subscribing: the first value is taken as the starting point and dropped,
// and a value equal to the one before it is no change.
template <class T>
Step<T> changes(Step<T> next) {
  return removeDuplicates<T>(dropFirst<T>(std::move(next)));
}

// The changes of one part of the value, as `changes` sees them.
template <class From, class To>
Step<From> changesOf(std::function<To(const From&)> part, Step<To> next) {
  return map<From, To>(std::move(part), changes<To>(std::move(next)));
}

// Delivers the latest value once none has arrived for `quiet`. Work still waiting when the
// pipeline goes away is cancelled.
template <class T>
Step<T> debounce(Scheduler& scheduler, std::chrono::milliseconds quiet, Step<T> next) {
  struct State {
    Scheduler& scheduler;
    std::chrono::milliseconds quiet;
    Step<T> next;
    std::optional<T> latest;
    std::optional<Scheduler::Token> pending;
    State(Scheduler& s, std::chrono::milliseconds q, Step<T> n) : scheduler(s), quiet(q), next(std::move(n)) {}
    ~State() {
      if (pending) scheduler.cancel(*pending);
    }
  };
  auto state = std::make_shared<State>(scheduler, quiet, std::move(next));
  return [state](const T& value) {
    state->latest = value;
    if (state->pending) state->scheduler.cancel(*state->pending);
    std::weak_ptr<State> weak = state;
    state->pending = state->scheduler.after(state->quiet, [weak] {
      auto alive = weak.lock();
      if (!alive) return;
      alive->pending.reset();
      T value = std::move(*alive->latest);
      alive->latest.reset();
      alive->next(value);
    });
  };
}

}  // namespace vesk::pipeline
