#pragma once
// The kit's buttons. A ControlButton is a small push button with chrome drawn with a
// ButtonLook; a TextButton is only its text; a SymbolButton is one symbol in a fixed frame,
// and a RemoveButton the minus-circle one of a list entry. Main thread only, but for
// buttonLook(), which is pure.
#include <functional>
#include <optional>
#include <string>

#include <QAbstractButton>

#include "ui/settings_tokens.hpp"

namespace vesk {

class SymbolIcons;

// The look of the small push buttons of the settings: plain, destructive (danger-red text)
// or prominent (white on the accent, whether destructive or not). Pure; any thread.
struct ButtonLook {
  enum class Text { fg, danger, white };
  Text text = Text::fg;
  bool accentFill = false;  // the accent colour, else the control fill
  bool border = true;       // a hairline in the control border colour inside the edge
  bool semibold = false;
  bool operator==(const ButtonLook&) const = default;
};

ButtonLook buttonLook(bool prominent, bool destructive);

// A small push button of the settings drawn with a ButtonLook: 13-point text, optionally
// after a symbol, 12 points of inset at the sides, at least 24 high, 6-point corners; 0.75
// opacity while pressed, 0.45 while disabled. No hover look.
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

// A button that is only its text, in one colour of the palette, without chrome; its hit
// area is the text. Drawn at 0.6 opacity while pressed. The add rows, the Snippets pane's
// "Import Alfred…" and the node inspector's "Delete Node" use it.
class TextButton final : public QAbstractButton {
 public:
  TextButton(const QString& text, const QFont& font, QColor SettingsTokens::*colour, QWidget* parent = nullptr);

  // A colour of its own instead of a token (the danger red).
  void setFixedColour(const QColor& colour) { fixed_ = colour; }
  QColor shownColour() const;
  QSize sizeHint() const override { return fontMetrics().size(Qt::TextSingleLine, text()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor SettingsTokens::*colour_;
  std::optional<QColor> fixed_;
};

// A plain button that is one symbol in a colour of the palette, centred in its fixed frame,
// the whole frame being its hit area: the remove button, the stepper's arrows, the clear
// buttons. Drawn at `disabledOpacity` when disabled.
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

// The minus-circle button that removes one entry of a list; its name is both the tooltip and
// the accessible name ("Remove Google", ...).
class RemoveButton final : public SymbolButton {
 public:
  RemoveButton(SymbolIcons& symbols, const QString& accessibilityName, QWidget* parent = nullptr);
};

}  // namespace vesk
