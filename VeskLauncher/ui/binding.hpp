#pragma once
// How a settings control reaches the value it edits: a getter and a setter. A control calls
// `set` once per user action and shows `get` when it is refreshed; it never writes while it
// shows. Panes make bindings over one field of AppModel::settings with settingsField().
// Main thread only.
#include <functional>
#include <optional>
#include <utility>

namespace vesk {

template <class T>
struct Binding {
  std::function<T()> get;
  std::function<void(const T&)> set;
};

// settingsField() reads and writes a published record: anything with get() and
// modify(edit), as Published<AppSettings> of the model.

// One field of the record: reading reads the published value, writing publishes the whole
// record once with that field changed.
template <class Store, class Record, class T>
Binding<T> settingsField(Store& settings, T Record::*field) {
  return Binding<T>{[&settings, field] { return settings.get().*field; },
                    [&settings, field](const T& value) { settings.modify([&](Record& all) { all.*field = value; }); }};
}

// A field further down (settings.clipboard.maxItems and the like), through two functions.
template <class T, class Store, class Read, class Write>
Binding<T> settingsField(Store& settings, Read read, Write write) {
  return Binding<T>{[&settings, read] { return T(read(settings.get())); },
                    [&settings, write](const T& value) { settings.modify([&](auto& all) { write(all, value); }); }};
}

// A field of one part of the record: settingsField(settings, &AppSettings::search,
// &SearchSettings::maxResults).
template <class Store, class Record, class Part, class T>
Binding<T> settingsField(Store& settings, Part Record::*part, T Part::*field) {
  return Binding<T>{
      [&settings, part, field] { return settings.get().*part.*field; },
      [&settings, part, field](const T& value) { settings.modify([&](Record& all) { all.*part.*field = value; }); }};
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
