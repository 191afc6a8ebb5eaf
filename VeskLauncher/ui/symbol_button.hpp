#pragma once
// A plain button that is one symbol in a colour of the palette, centred in its fixed frame,
// the whole frame being its hit area: the remove button, the stepper's arrows, the clear
// buttons. Drawn at `disabledOpacity` when disabled. Main thread only.
#include <functional>
#include <string>

#include <QAbstractButton>

#include "ui/settings_tokens.hpp"

namespace vesk {

class SymbolIcons;

class SymbolButton : public QAbstractButton {
 public:
  // Draws the button's picture in `colour`, centred in `area`.
  using Glyph = std::function<void(QPainter& painter, const QRectF& area, const QColor& colour)>;

  // The named symbol, `glyphSize` points high.
  SymbolButton(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour, QSize frame,
               QWidget* parent = nullptr);
  // A picture of its own, which `symbol` names.
  SymbolButton(std::string symbol, Glyph glyph, QColor SettingsTokens::*colour, QSize frame, QWidget* parent = nullptr);

  void setDisabledOpacity(double opacity) { disabledOpacity_ = opacity; }
  const std::string& symbol() const { return symbol_; }
  QSize sizeHint() const override { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string symbol_;
  Glyph glyph_;
  QColor SettingsTokens::*colour_;
  QSize frame_;
  double disabledOpacity_ = 1;
};

}  // namespace vesk
