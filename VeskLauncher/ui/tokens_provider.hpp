#pragma once
// Puts the light or the dark settings palette over a widget tree. The provider lives on the
// tree's root; every kit widget below reads its colours through tokensOf() at each paint,
// so a change of the desktop palette recolours the whole tree at once. A tree without a
// provider reads the light palette. Main thread only.
#include <optional>

#include <QEvent>
#include <QObject>

#include "ui/settings_tokens.hpp"

class QWidget;

namespace vesk {

enum class SettingsScheme { light, dark };

// Dark when the window colour is darker than middle grey (Qt 6.4 names no colour scheme).
SettingsScheme schemeForWindowColour(const QColor& windowColour);
const SettingsTokens& tokensFor(SettingsScheme scheme);

// Sent to every widget of the tree when the palette changes; widgets that copy a colour
// into a QPalette (text fields) take the new one then. Every widget is also repainted.
QEvent::Type tokensChangeEvent();

class TokensProvider final : public QObject {
  Q_OBJECT
 public:
  // Becomes a child of `root` and follows the application palette from then on.
  explicit TokensProvider(QWidget& root);

  // Tests pin a scheme; nothing goes back to following the palette.
  void force(std::optional<SettingsScheme> scheme);
  SettingsScheme scheme() const { return scheme_; }
  const SettingsTokens& tokens() const { return tokensFor(scheme_); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QWidget& root_;
  std::optional<SettingsScheme> forced_;
  SettingsScheme scheme_ = SettingsScheme::light;
};

// The tokens of the nearest provider at or above `widget`; the light palette without one.
const SettingsTokens& tokensOf(const QWidget* widget);

}  // namespace vesk
