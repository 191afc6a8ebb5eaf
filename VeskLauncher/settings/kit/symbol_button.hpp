#pragma once
// A plain button that is one symbol in a colour of the palette, centred in its fixed frame,
// the whole frame being its hit area: the remove button, the stepper's arrows, the clear
// buttons. Drawn at `disabledOpacity` when disabled. Main thread only.
#include <string>

#include <QAbstractButton>

#include "settings/kit/settings_tokens.hpp"

namespace vesk {

class SymbolIcons;

class SymbolButton : public QAbstractButton {
 public:
  SymbolButton(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour, QSize frame,
               QWidget* parent = nullptr);

  void setDisabledOpacity(double opacity) { disabledOpacity_ = opacity; }
  const std::string& symbol() const { return symbol_; }
  QSize sizeHint() const override { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  std::string symbol_;
  double glyphSize_;
  QColor SettingsTokens::*colour_;
  QSize frame_;
  double disabledOpacity_ = 1;
};

}  // namespace vesk
