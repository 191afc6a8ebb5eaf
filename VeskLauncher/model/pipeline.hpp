#pragma once
// Operators for the change pipelines over Published values. Each wraps the step after it
// and returns the observer for the step before, so a pipeline reads inside out:
//   settings.subscribe(dropFirst<AppSettings>(debounce<AppSettings>(scheduler, 400ms, 3s, save)))
// Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// Delivers the latest value once none has arrived for `quiet`, and at the latest `longest`
// after the first value it began to hold: a steady stream of values, each within `quiet` of
// the one before, is still delivered at least every `longest`. Work still waiting when the
// pipeline goes away is cancelled.
template <class T>
Step<T> debounce(Scheduler& scheduler, std::chrono::milliseconds quiet, std::chrono::milliseconds longest,
                 Step<T> next) {
  struct State {
    Scheduler& scheduler;
    std::chrono::milliseconds quiet;
    std::chrono::milliseconds longest;
    Step<T> next;
    std::optional<T> latest;
    std::optional<Scheduler::Token> quietEnds;
    std::optional<Scheduler::Token> waitEnds;
    State(Scheduler& s, std::chrono::milliseconds q, std::chrono::milliseconds l, Step<T> n)
        : scheduler(s), quiet(q), longest(l), next(std::move(n)) {}
    ~State() { cancelTimers(); }
    void cancelTimers() {
      for (auto* token : {&quietEnds, &waitEnds})
        if (*token) scheduler.cancel(*std::exchange(*token, std::nullopt));
    }
    static Scheduler::Work deliverLater(std::weak_ptr<State> weak) {
      return [weak] {
        auto alive = weak.lock();
        if (!alive) return;
        alive->cancelTimers();
        T value = std::move(*alive->latest);
        alive->latest.reset();
        alive->next(value);
      };
    }
  };
  auto state = std::make_shared<State>(scheduler, quiet, longest, std::move(next));
  return [state](const T& value) {
    state->latest = value;
    if (state->quietEnds) state->scheduler.cancel(*state->quietEnds);
    state->quietEnds = state->scheduler.after(state->quiet, State::deliverLater(state));
    if (!state->waitEnds) state->waitEnds = state->scheduler.after(state->longest, State::deliverLater(state));
  };
}

}  // namespace vesk::pipeline
