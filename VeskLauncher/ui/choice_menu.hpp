#pragma once
// A pop-up menu of fixed choices bound to a stored value: picking a choice writes it once;
// a stored value that is none of the choices shows no choice and is left as it is, since
// showing never writes. The row beside it carries the visible label; `accessibleName` is
// the menu's own. Main thread only.
#include <cstddef>
#include <iterator>
#include <optional>

#include <QComboBox>
#include <QStringList>

#include "ui/binding.hpp"

namespace vesk {

// The titles of a table of choices (anything with a `title` text), in its order.
template <class Choices>
QStringList choiceTitles(const Choices& choices) {
  QStringList titles;
  for (const auto& choice : choices) {
    titles << QString::fromUtf8(choice.title.data(), static_cast<qsizetype>(choice.title.size()));
  }
  return titles;
}

// The index of the choice whose `field` is exactly `value`; nothing for any other value (a
// hand-edited file).
template <class Choices, class Value>
std::optional<std::size_t> choiceIndex(const Choices& choices, Value Choices::value_type::*field, const Value& value) {
  for (std::size_t i = 0; i < std::size(choices); ++i) {
    if (choices[i].*field == value) return i;
  }
  return std::nullopt;
}

// A stored value seen as the index of its choice: reading finds it with choiceIndex(), and
// picking a choice stores that choice's `field`.
template <class Choices, class Value>
Binding<std::optional<std::size_t>> choiceBinding(Binding<Value> value, const Choices& choices,
                                                  Value Choices::value_type::*field) {
  return {[get = std::move(value.get), choices, field] { return choiceIndex(choices, field, get()); },
          [set = std::move(value.set), choices, field](const std::optional<std::size_t>& index) {
            if (index) set(choices.at(*index).*field);
          }};
}

class ChoiceMenu : public QComboBox {
 public:
  // `choice` reads the index of the stored value's choice and writes a picked index.
  ChoiceMenu(const QString& accessibleName, const QStringList& titles, Binding<std::optional<std::size_t>> choice,
             QWidget* parent = nullptr);

  // Shows the binding's value without writing it.
  void refresh();

 protected:
  bool event(QEvent* event) override;

 private:
  // The menu takes the settings palette, so that it matches the window in both schemes.
  void applyColours();

  Binding<std::optional<std::size_t>> choice_;
};

}  // namespace vesk
