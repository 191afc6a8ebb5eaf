#pragma once
// A button that is only its text, in one colour of the palette, without chrome; its hit
// area is the text. Drawn at 0.6 opacity while pressed. The add rows, the Snippets pane's
// "Import Alfred…" and the node inspector's "Delete Node" use it. Main thread only.
#include <optional>

#include <QAbstractButton>

#include "ui/settings_tokens.hpp"

namespace vesk {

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

}  // namespace vesk
