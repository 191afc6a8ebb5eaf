#pragma once
// A pop-up menu of fixed choices bound to a stored value: picking a choice writes it once;
// a stored value that is none of the choices shows no choice and is left as it is, since
// showing never writes. The row beside it carries the visible label; `accessibleName` is
// the menu's own. Main thread only.
#include <cstddef>
#include <optional>

#include <QComboBox>
#include <QStringList>

#include "settings/kit/binding.hpp"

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
