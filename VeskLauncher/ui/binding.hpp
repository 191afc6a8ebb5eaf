#pragma once
// How a settings control reaches the value it edits: a getter and a setter. A control calls
// `set` once per user action and shows `get` when it is refreshed; it never writes while it
// shows. Panes make bindings over one field of AppModel::settings with settingsField().
// Main thread only.
#include <functional>
#include <optional>
#include <utility>

#include "base/published.hpp"
#include "search/app_settings.hpp"

namespace vesk {

template <class T>
struct Binding {
  std::function<T()> get;
  std::function<void(const T&)> set;
};

// One field of the settings: reading reads the published value, writing publishes the whole
// settings once with that field changed.
template <class T>
Binding<T> settingsField(Published<AppSettings>& settings, T AppSettings::*field) {
  return Binding<T>{[&settings, field] { return settings.get().*field; },
                    [&settings, field](const T& value) {
                      settings.modify([&](AppSettings& all) { all.*field = value; });
                    }};
}

// A field further down (settings.clipboard.maxItems and the like), through two functions.
template <class T, class Read, class Write>
Binding<T> settingsField(Published<AppSettings>& settings, Read read, Write write) {
  return Binding<T>{[&settings, read] { return T(read(settings.get())); },
                    [&settings, write](const T& value) {
                      settings.modify([&](AppSettings& all) { write(all, value); });
                    }};
}

// A field of one part of the settings: settingsField(settings, &AppSettings::search,
// &SearchSettings::maxResults).
template <class Part, class T>
Binding<T> settingsField(Published<AppSettings>& settings, Part AppSettings::*part, T Part::*field) {
  return Binding<T>{[&settings, part, field] { return settings.get().*part.*field; },
                    [&settings, part, field](const T& value) {
                      settings.modify([&](AppSettings& all) { all.*part.*field = value; });
                    }};
}

// A shortcut that may not be removed, seen as one that may: the recorder's "none" is ignored.
template <class T>
Binding<std::optional<T>> requiredValue(Binding<T> binding) {
  return Binding<std::optional<T>>{[get = binding.get] { return std::optional<T>(get()); },
                                   [set = binding.set](const std::optional<T>& value) {
                                     if (value) set(*value);
                                   }};
}

}  // namespace vesk
