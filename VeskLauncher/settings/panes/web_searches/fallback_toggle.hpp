#pragma once
// The Fallback cell of a web search row: a filled accent check mark while the search is a
// fallback, an empty grey circle while it is not; a click flips it and writes through its
// binding. Announced as "Use " + the name + " as a fallback", "On" or "Off". Main thread
// only.
#include <QAbstractButton>

#include "ui/binding.hpp"

namespace vesk {

class SymbolIcons;

class FallbackToggle final : public QAbstractButton {
 public:
  FallbackToggle(SymbolIcons& symbols, Binding<bool> isFallback, QWidget* parent = nullptr);

  // Shows the binding's value without writing it, named after the search.
  void refresh(const QString& searchName);
  // "checkmark.circle.fill" when on, "circle" when off.
  const char* symbol() const;
  QSize sizeHint() const override { return {24, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  Binding<bool> isFallback_;
};

}  // namespace vesk
