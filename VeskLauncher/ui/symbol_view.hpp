#pragma once
// One symbol in a colour of the palette (or a fixed colour), centred in a fixed frame, that
// does not react to the pointer: status marks and placeholder icons. Main thread only.
#include <string>

#include <QWidget>

#include "ui/settings_tokens.hpp"

namespace vesk {

class SymbolIcons;

class SymbolView final : public QWidget {
 public:
  SymbolView(SymbolIcons& symbols, std::string symbol, double glyphSize, QColor SettingsTokens::*colour, QSize frame,
             QWidget* parent = nullptr);

  // A colour of its own instead of a token (the green of "Granted", the warning orange).
  void setFixedColour(const QColor& colour) { fixed_ = colour; }
  const std::string& symbol() const { return symbol_; }
  QColor shownColour() const;
  QSize sizeHint() const override { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  std::string symbol_;
  double glyphSize_;
  QColor SettingsTokens::*colour_;
  QColor fixed_;
  QSize frame_;
};

}  // namespace vesk
