#pragma once
// A small push button of the settings drawn with a ButtonLook: 13-point text, optionally
// after a symbol, 12 points of inset at the sides, at least 24 high, 6-point corners; 0.75
// opacity while pressed, 0.45 while disabled. No hover look. Main thread only.
#include <string>

#include <QAbstractButton>

#include "ui/button_look.hpp"

namespace vesk {

class SymbolIcons;

class ControlButton final : public QAbstractButton {
 public:
  ControlButton(const QString& text, bool prominent = false, bool destructive = false, QWidget* parent = nullptr);

  const ButtonLook& look() const { return look_; }
  // Changes between the plain and the prominent look; destructive or not stays as made.
  void setProminent(bool prominent);
  // A symbol in the text's colour before the title ("plus" for "Add Search").
  void setSymbol(SymbolIcons& symbols, std::string name);
  const std::string& symbol() const { return symbolName_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor textColour() const;

  bool destructive_;
  ButtonLook look_;
  SymbolIcons* symbols_ = nullptr;
  std::string symbolName_;
};

}  // namespace vesk
